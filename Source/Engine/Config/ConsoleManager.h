// The console: named commands and variables, run from text ("r.ScreenPercentage 80").
//
// Names compare ignoring case. A command takes the words after its name as its arguments
// (split at blanks). A variable given a value is set from the text; given no value it logs
// "<name> = <value>"; given "?" it logs its help. A help text may have several lines ('\n').
//
// A variable remembers who set it last (ECVF_SetBy...): a set of lower priority than the last
// one is refused, so the console (the highest) overrides code and settings files.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

class IConsoleVariable;
class IConsoleCommand;
class UWorld;

DECLARE_LOG_CATEGORY_EXTERN(LogConsoleResponse, Log, All);

enum EConsoleVariableFlags : uint32
{
	ECVF_FlagMask = 0x0000ffff,
	ECVF_Default = 0x0,
	// Only for development builds.
	ECVF_Cheat = 0x1,
	// Cannot be set from the console.
	ECVF_ReadOnly = 0x4,
	ECVF_Unregistered = 0x8,
	ECVF_RenderThreadSafe = 0x10,
	ECVF_Scalability = 0x20,
	ECVF_ScalabilityGroup = 0x40,

	// Who set the value, lowest priority first.
	ECVF_SetByMask = 0xff000000,
	ECVF_SetByConstructor = 0x00000000,
	ECVF_SetByScalability = 0x01000000,
	ECVF_SetByGameSetting = 0x02000000,
	ECVF_SetByProjectSetting = 0x03000000,
	ECVF_SetBySystemSettingsIni = 0x04000000,
	ECVF_SetByDeviceProfile = 0x05000000,
	ECVF_SetByGameOverride = 0x06000000,
	ECVF_SetByConsoleVariablesIni = 0x07000000,
	ECVF_SetByCommandline = 0x08000000,
	ECVF_SetByCode = 0x09000000,
	ECVF_SetByConsole = 0x0A000000,
};

DECLARE_DELEGATE(FConsoleCommandDelegate);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithArgsDelegate, const TArray<FString>&);
DECLARE_DELEGATE_TwoParams(FConsoleCommandWithWorldAndArgsDelegate, const TArray<FString>&, UWorld*);
DECLARE_DELEGATE_OneParam(FConsoleVariableDelegate, IConsoleVariable*);

class IConsoleObject
{
public:
	virtual ~IConsoleObject() = default;

	const FString& GetName() const { return Name; }
	const TCHAR* GetHelp() const { return *Help; }
	void SetHelp(const TCHAR* InHelp) { Help = InHelp ? InHelp : TEXT(""); }
	EConsoleVariableFlags GetFlags() const { return EConsoleVariableFlags(Flags); }
	bool TestFlags(EConsoleVariableFlags Mask) const { return (Flags & uint32(Mask)) != 0; }

	virtual IConsoleVariable* AsVariable() { return nullptr; }
	virtual IConsoleCommand* AsCommand() { return nullptr; }

protected:
	IConsoleObject(const FString& InName, const TCHAR* InHelp, uint32 InFlags) : Name(InName), Help(InHelp ? InHelp : TEXT("")), Flags(InFlags) {}

	FString Name;
	FString Help;
	uint32 Flags;
};

class IConsoleVariable : public IConsoleObject
{
public:
	// Sets from text; false when the priority is lower than the last set's.
	virtual bool Set(const TCHAR* InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;
	bool Set(int32 InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { return Set(*FString::Printf(TEXT("%d"), InValue), SetBy); }
	bool Set(float InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { return Set(*FString::SanitizeFloat(InValue), SetBy); }
	bool Set(bool InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { return Set(InValue ? TEXT("1") : TEXT("0"), SetBy); }

	virtual int32 GetInt() const = 0;
	virtual float GetFloat() const = 0;
	virtual FString GetString() const = 0;
	bool GetBool() const { return GetInt() != 0; }

	// Called after every successful set.
	void SetOnChangedCallback(const FConsoleVariableDelegate& Callback) { OnChanged = Callback; }

	EConsoleVariableFlags GetSetBy() const { return EConsoleVariableFlags(Flags & ECVF_SetByMask); }

	IConsoleVariable* AsVariable() override { return this; }

protected:
	using IConsoleObject::IConsoleObject;
	// Checks the priority and records it; false when the set is refused.
	bool AcceptSet(EConsoleVariableFlags SetBy);
	void NotifyChanged() { OnChanged.ExecuteIfBound(this); }

	FConsoleVariableDelegate OnChanged;
};

class IConsoleCommand : public IConsoleObject
{
public:
	virtual bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice* OutputDevice) = 0;

	IConsoleCommand* AsCommand() override { return this; }

protected:
	using IConsoleObject::IConsoleObject;
};

class IConsoleManager
{
public:
	static IConsoleManager& Get();

	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
	{
		return RegisterConsoleVariable(Name, FString(DefaultValue), Help, Flags);
	}
	// Variables that read and write the caller's own storage, which must outlive the registration.
	IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);

	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags = ECVF_Default);
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command, uint32 Flags = ECVF_Default);
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags = ECVF_Default);

	IConsoleObject* FindConsoleObject(const TCHAR* Name) const;
	IConsoleVariable* FindConsoleVariable(const TCHAR* Name) const;
	// Removes the object when it is the one registered under its name.
	void UnregisterConsoleObject(IConsoleObject* Object);
	void UnregisterConsoleObject(const TCHAR* Name);

	// Runs one line of console input; true when a command or variable took it. Responses go to
	// OutputDevice, or to the log when there is none.
	bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice* OutputDevice = nullptr, UWorld* InWorld = nullptr);
	bool Exec(const FString& Input, UWorld* InWorld = nullptr) { return ProcessUserConsoleInput(*Input, nullptr, InWorld); }

	// Applies "name=value" lines of a settings section to variables (now, or when a variable of
	// that name registers later).
	void ApplyConfigSection(const TCHAR* Section, const FString& Filename, EConsoleVariableFlags SetBy = ECVF_SetByConsoleVariablesIni);

	// Names of the registered objects that start with Prefix (all for ""), sorted.
	TArray<FString> GetObjectNames(const FString& Prefix = FString()) const;

	IConsoleManager();
	~IConsoleManager();
	IConsoleManager(const IConsoleManager&) = delete;
	IConsoleManager& operator=(const IConsoleManager&) = delete;

private:
	struct FImpl;
	FImpl* Impl;
};

// Registration for the lifetime of a static or member object.
class FAutoConsoleObject
{
public:
	IConsoleVariable* AsVariable() const { return Target ? Target->AsVariable() : nullptr; }
	IConsoleObject* GetObject() const { return Target; }

protected:
	explicit FAutoConsoleObject(IConsoleObject* InTarget) : Target(InTarget) {}
	~FAutoConsoleObject();
	FAutoConsoleObject(const FAutoConsoleObject&) = delete;
	FAutoConsoleObject& operator=(const FAutoConsoleObject&) = delete;

private:
	IConsoleObject* Target;
};

class FAutoConsoleCommand : public FAutoConsoleObject
{
public:
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags = ECVF_Default)
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command, uint32 Flags = ECVF_Default)
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags = ECVF_Default)
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
};

class FAutoConsoleVariableRef : public FAutoConsoleObject
{
public:
	template <typename T>
	FAutoConsoleVariableRef(const TCHAR* Name, T& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags)) {}
	IConsoleVariable* operator->() const { return AsVariable(); }
};

template <typename T>
class TAutoConsoleVariable : public FAutoConsoleObject
{
public:
	TAutoConsoleVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags)) {}

	T GetValueOnGameThread() const
	{
		IConsoleVariable* Variable = AsVariable();
		if (!Variable)
		{
			return T();
		}
		if constexpr (std::is_same_v<T, int32>)
		{
			return Variable->GetInt();
		}
		else if constexpr (std::is_same_v<T, float>)
		{
			return Variable->GetFloat();
		}
		else if constexpr (std::is_same_v<T, bool>)
		{
			return Variable->GetBool();
		}
		else
		{
			return Variable->GetString();
		}
	}
	T GetValueOnAnyThread() const { return GetValueOnGameThread(); }
	IConsoleVariable* operator->() const { return AsVariable(); }
};
