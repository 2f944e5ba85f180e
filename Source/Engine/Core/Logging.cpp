/*
 * Formats log lines and sends them to stderr and to the registered devices. The logging macro
 * filters by category first, then Write builds the text once and passes it to the shared
 * redirector, which applies the console verbosity to stderr only. A mutex guards the device list,
 * and a fatal line ends the process after delivery.
 */
#include "Engine/Core/Logging.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

DEFINE_LOG_CATEGORY(LogTemp);
DEFINE_LOG_CATEGORY(LogEngine);

const char* ELogVerbosity::ToString(Type Verbosity)
{
	switch (Verbosity)
	{
	case NoLogging: return "NoLogging";
	case Fatal: return "Fatal";
	case Error: return "Error";
	case Warning: return "Warning";
	case Display: return "Display";
	case Log: return "Log";
	case Verbose: return "Verbose";
	case VeryVerbose: return "VeryVerbose";
	}
	return "Unknown";
}

FOutputDeviceRedirector::FOutputDeviceRedirector()
{
	if (const char* Env = std::getenv("AW_LOG_VERBOSITY"))
	{
		// The variable holds a number, so 3 keeps warnings and worse. Text that is not a number
		// reads as 0, which is NoLogging.
		const int V = std::atoi(Env);
		if (V >= 0 && V <= int(ELogVerbosity::All))
		{
			ConsoleVerbosity = ELogVerbosity::Type(V);
		}
	}
}

FOutputDeviceRedirector& FOutputDeviceRedirector::Get()
{
	// Never destroyed: log lines may come from static destructors.
	static FOutputDeviceRedirector* Instance = new FOutputDeviceRedirector();
	return *Instance;
}

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* Device)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// Null and repeated devices are ignored, so a device gets each line once. The list holds plain
	// pointers and never deletes them.
	if (Device && std::find(Devices.begin(), Devices.end(), Device) == Devices.end())
	{
		Devices.push_back(Device);
	}
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* Device)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Devices.erase(std::remove(Devices.begin(), Devices.end(), Device), Devices.end());
}

void FOutputDeviceRedirector::SetConsoleVerbosity(ELogVerbosity::Type Verbosity)
{
	ConsoleVerbosity = Verbosity;
}

void FOutputDeviceRedirector::Log(const FName& Category, ELogVerbosity::Type Verbosity, const FString& Message)
{
	// Devices are called on a copy, outside the lock, so one that logs or registers another from
	// Serialize does not deadlock. A line already under way still reaches a device removed
	// meanwhile.
	std::vector<FOutputDevice*> Copy;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		Copy = Devices;
	}
	// Lower values are more severe. Warnings and worse also name their level, as in "LogTemp:
	// Warning: text".
	if (Verbosity <= ConsoleVerbosity)
	{
		std::fprintf(stderr, "%s: %s%s%s\n", *Category.ToString(),
			Verbosity <= ELogVerbosity::Warning ? ELogVerbosity::ToString(Verbosity) : "",
			Verbosity <= ELogVerbosity::Warning ? ": " : "", *Message);
	}
	for (FOutputDevice* Device : Copy)
	{
		Device->Serialize(*Message, Verbosity, Category);
	}
	if (Verbosity == ELogVerbosity::Fatal)
	{
		// Flushing must come first, because abort runs no destructors and buffered output could be
		// lost.
		Flush();
		std::abort();
	}
}

void FOutputDeviceRedirector::Flush()
{
	std::vector<FOutputDevice*> Copy;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		Copy = Devices;
	}
	for (FOutputDevice* Device : Copy)
	{
		Device->Flush();
	}
	std::fflush(stderr);
}

void AwLog::Write(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const char* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const FString Message = FString::VPrintf(Format, Args);
	va_end(Args);
	FOutputDeviceRedirector::Get().Log(Category.GetCategoryName(), Verbosity, Message);
}
