// Logging: categories, verbosities and output devices. UE_LOG formats with C patterns and hands the
// line to every output device of GLog (the console device by default).
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "Engine/Core/CoreTypes.h"
#include "Engine/Core/Name.h"
#include "Engine/Core/String.h"

namespace ELogVerbosity
{
	enum Type : uint8
	{
		NoLogging = 0,
		Fatal,
		Error,
		Warning,
		Display,
		Log,
		Verbose,
		VeryVerbose,
		All = VeryVerbose,
	};
	const char* ToString(Type Verbosity);
}

class FOutputDevice
{
public:
	virtual ~FOutputDevice() = default;
	virtual void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) = 0;
	virtual void Flush() {}
};

// Fans every log line out to the registered devices. Safe to use from any thread.
class FOutputDeviceRedirector
{
public:
	static FOutputDeviceRedirector& Get();

	void AddOutputDevice(FOutputDevice* Device);
	void RemoveOutputDevice(FOutputDevice* Device);
	void Log(const FName& Category, ELogVerbosity::Type Verbosity, const FString& Message);
	void Flush();

	// The console device prints lines at or above this verbosity (Display by default).
	void SetConsoleVerbosity(ELogVerbosity::Type Verbosity);
	ELogVerbosity::Type GetConsoleVerbosity() const { return ConsoleVerbosity; }

private:
	FOutputDeviceRedirector();
	std::mutex Mutex;
	std::vector<FOutputDevice*> Devices;
	ELogVerbosity::Type ConsoleVerbosity = ELogVerbosity::Display;
};

#define GLog (&FOutputDeviceRedirector::Get())

struct FLogCategoryBase
{
	FLogCategoryBase(const char* InName, ELogVerbosity::Type InDefault) : Name(InName), Verbosity(InDefault) {}
	bool IsSuppressed(ELogVerbosity::Type V) const { return V > Verbosity; }
	const FName& GetCategoryName() const { return Name; }
	void SetVerbosity(ELogVerbosity::Type V) { Verbosity = V; }
	ELogVerbosity::Type GetVerbosity() const { return Verbosity; }

private:
	FName Name;
	ELogVerbosity::Type Verbosity;
};

#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	extern FLogCategoryBase CategoryName;
#define DEFINE_LOG_CATEGORY(CategoryName) \
	FLogCategoryBase CategoryName(#CategoryName, ELogVerbosity::Log);
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	static FLogCategoryBase CategoryName(#CategoryName, ELogVerbosity::DefaultVerbosity);

namespace AwLog
{
	void Write(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const char* Format, ...)
#if defined(__GNUC__)
		__attribute__((format(printf, 3, 4)))
#endif
		;
}

#define UE_LOG(CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if (!(CategoryName).IsSuppressed(ELogVerbosity::Verbosity)) \
		{ \
			::AwLog::Write((CategoryName), ELogVerbosity::Verbosity, Format, ##__VA_ARGS__); \
		} \
	} while (false)

DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogEngine, Log, All);
