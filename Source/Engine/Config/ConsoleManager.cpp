/*
 * Keeps named variables and commands in one registry behind a mutex and runs lines of text against
 * it. Registration builds a typed object and stores it under its name; a new variable then takes
 * any value that a settings section left pending for that name, so settings may be applied before
 * or after registration. Each value reaches a variable as text through Set, which checks the
 * priority, parses the text into the storage and then notifies. Console input is looked up under
 * the lock but run outside it, on a shared pointer that keeps the object alive meanwhile.
 */
#include "Engine/Config/ConsoleManager.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "Engine/Config/ConfigCacheIni.h"

DEFINE_LOG_CATEGORY(LogConsoleResponse);

namespace
{
	// The words match ignoring case. Other text is true only when it starts with a nonzero
	// integer: "2" is true, while "off" and "0.5" both read as 0 and so are false.
	bool ParseBoolText(const FString& Text)
	{
		const char* S = *Text;
		if (FCString::Stricmp(S, "true") == 0 || FCString::Stricmp(S, "yes") == 0 || FCString::Stricmp(S, "on") == 0)
		{
			return true;
		}
		return FCString::Atoi(S) != 0;
	}

	// T picks the branch at compile time, and the last one serves FString, which is taken
	// unchanged. Only bool knows "yes" and "on"; as int32 they have no leading digits and read as
	// 0.
	template <typename T>
	T ParseValue(const FString& Text)
	{
		if constexpr (std::is_same_v<T, int32>)
		{
			// "80", "1.5" (-> 1) and "true" all read as the engine reads them.
			if (FCString::Stricmp(*Text, "true") == 0)
			{
				return 1;
			}
			return FCString::Atoi(*Text);
		}
		else if constexpr (std::is_same_v<T, float>)
		{
			return FCString::Atof(*Text);
		}
		else if constexpr (std::is_same_v<T, bool>)
		{
			return ParseBoolText(Text);
		}
		else
		{
			return Text;
		}
	}

	// Converting a float outside the int32 range is undefined in C++, so the value is clamped
	// before the cast: 3e9 gives INT32_MAX.
	int32 FloatToInt(float Value)
	{
		// NaN is the one value that differs from itself. It must go first, since it would fail
		// both range tests below and reach the cast.
		if (!(Value == Value))
		{
			return 0;
		}
		// 2147483648.0f is 2^31, which a float holds exactly; INT32_MAX itself has no exact float.
		// The largest float below it, 2147483520, still converts.
		if (Value >= 2147483648.0f)
		{
			return INT32_MAX;
		}
		if (Value <= -2147483648.0f)
		{
			return INT32_MIN;
		}
		return int32(Value);
	}

	// A variable over storage of type T: its own (Owned) or the caller's (Ref).
	template <typename T>
	class TConsoleVariable final : public IConsoleVariable
	{
	public:
		// The priority bits are masked out of the flags, so a new variable starts at the lowest
		// priority and its first set is accepted whoever makes it. Without a reference Storage
		// points into the object itself, so the object must stay where it was built.
		TConsoleVariable(const FString& InName, const T& InDefault, const TCHAR* InHelp, uint32 InFlags, T* InRef)
			: IConsoleVariable(InName, InHelp, InFlags & ~uint32(ECVF_SetByMask))
			, Owned(InDefault)
			, Storage(InRef ? InRef : &Owned)
		{
		}

		// The priority is checked before anything is parsed, so a refused set changes neither the
		// storage nor the recorded setter, and no callback runs.
		bool Set(const TCHAR* InValue, EConsoleVariableFlags SetBy) override
		{
			if (!AcceptSet(SetBy))
			{
				return false;
			}
			*Storage = ParseValue<T>(FString(InValue ? InValue : TEXT("")));
			// Runs after the store, so a callback that reads the variable sees the new value.
			NotifyChanged();
			return true;
		}

		int32 GetInt() const override
		{
			if constexpr (std::is_same_v<T, int32>)
			{
				return *Storage;
			}
			else if constexpr (std::is_same_v<T, float>)
			{
				return FloatToInt(*Storage);
			}
			else if constexpr (std::is_same_v<T, bool>)
			{
				return *Storage ? 1 : 0;
			}
			else
			{
				// Text storage is parsed again on each read: "80" gives 80, and text without a
				// leading number gives 0.
				return FCString::Atoi(**Storage);
			}
		}

		float GetFloat() const override
		{
			if constexpr (std::is_same_v<T, int32>)
			{
				return float(*Storage);
			}
			else if constexpr (std::is_same_v<T, float>)
			{
				return *Storage;
			}
			else if constexpr (std::is_same_v<T, bool>)
			{
				return *Storage ? 1.0f : 0.0f;
			}
			else
			{
				return FCString::Atof(**Storage);
			}
		}

		// The text can be passed back to Set; a bool gives "1" or "0", which ParseBoolText reads
		// as the same value.
		FString GetString() const override
		{
			if constexpr (std::is_same_v<T, int32>)
			{
				return FString::Printf(TEXT("%d"), *Storage);
			}
			else if constexpr (std::is_same_v<T, float>)
			{
				return FString::SanitizeFloat(*Storage);
			}
			else if constexpr (std::is_same_v<T, bool>)
			{
				return *Storage ? TEXT("1") : TEXT("0");
			}
			else
			{
				return *Storage;
			}
		}

	private:
		// Holds the live value only when no reference was given; otherwise it just keeps the
		// initial value.
		T Owned;
		// Never null: the caller's variable, or Owned.
		T* Storage;
	};

	// A command with three delegate slots; each registration overload fills the one that matches
	// its signature.
	class FConsoleCommand final : public IConsoleCommand
	{
	public:
		FConsoleCommand(const FString& InName, const TCHAR* InHelp, uint32 InFlags) : IConsoleCommand(InName, InHelp, InFlags) {}

		FConsoleCommandDelegate NoArgs;
		FConsoleCommandWithArgsDelegate WithArgs;
		FConsoleCommandWithWorldAndArgsDelegate WithWorldAndArgs;

		// The first bound delegate runs and the rest are ignored. With none bound the result is
		// false, which ProcessUserConsoleInput passes on as input that nothing took.
		bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice* OutputDevice) override
		{
			if (NoArgs.IsBound())
			{
				NoArgs.Execute();
				return true;
			}
			if (WithArgs.IsBound())
			{
				WithArgs.Execute(Args);
				return true;
			}
			if (WithWorldAndArgs.IsBound())
			{
				WithWorldAndArgs.Execute(Args, InWorld);
				return true;
			}
			return false;
		}
	};

	void Respond(FOutputDevice* OutputDevice, const FString& Text)
	{
		if (OutputDevice)
		{
			OutputDevice->Serialize(*Text, ELogVerbosity::Display, LogConsoleResponse.GetCategoryName());
		}
		else
		{
			UE_LOG(LogConsoleResponse, Display, TEXT("%s"), *Text);
		}
	}
}

// Compares only the top byte of the flags, so the ECVF_SetBy values must stay in numeric order of
// priority. Equal priority passes and the latest set wins. After a console set (0x0A000000), a set
// from code (0x09000000) is refused, but another console set goes through.
bool IConsoleVariable::AcceptSet(EConsoleVariableFlags SetBy)
{
	const uint32 NewPriority = uint32(SetBy) & uint32(ECVF_SetByMask);
	const uint32 OldPriority = Flags & uint32(ECVF_SetByMask);
	if (NewPriority < OldPriority)
	{
		UE_LOG(LogConsoleResponse, Verbose, TEXT("Setting %s was refused: it was set with a higher priority before"), *Name);
		return false;
	}
	// Replaces only the priority bits; behaviour bits such as ECVF_ReadOnly stay as registered.
	Flags = (Flags & ~uint32(ECVF_SetByMask)) | NewPriority;
	return true;
}

struct IConsoleManager::FImpl
{
	// Guards the three containers below, not the values inside the variables, which are read and
	// set through plain pointers without it.
	mutable std::recursive_mutex Mutex;
	TMap<FString, std::shared_ptr<IConsoleObject>> Objects;
	// Objects replaced by a later registration of the same name stay alive for whoever still
	// holds them.
	std::vector<std::shared_ptr<IConsoleObject>> Retired;
	// Values from settings for variables that are not registered yet.
	TMap<FString, TPair<FString, EConsoleVariableFlags>> Pending;

	// Stores the object and returns a plain pointer to it; the registry keeps the ownership.
	IConsoleObject* Add(std::shared_ptr<IConsoleObject> Object)
	{
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		// Taken before the move below, which leaves Object empty.
		IConsoleObject* Raw = Object.get();
		if (std::shared_ptr<IConsoleObject>* Existing = Objects.Find(Raw->GetName()))
		{
			UE_LOG(LogConsoleResponse, Warning, TEXT("Console object %s is registered again; the new one replaces it"), *Raw->GetName());
			// Must come before the new object overwrites the map entry, or the last reference to
			// the old one could go and leave callers with a dangling pointer.
			Retired.push_back(*Existing);
		}
		Objects.Add(Raw->GetName(), MoveTemp(Object));
		if (IConsoleVariable* Variable = Raw->AsVariable())
		{
			TPair<FString, EConsoleVariableFlags> Value;
			// Taking the value also removes it, so it is applied once. It goes through Set with
			// its recorded priority, which a new variable at priority zero accepts. A command of
			// that name leaves the pending value in place.
			if (Pending.RemoveAndCopyValue(Raw->GetName(), Value))
			{
				Variable->Set(*Value.Key, Value.Value);
			}
		}
		return Raw;
	}

	// Ref is null for a variable that owns its value. An empty or null name registers nothing and
	// gives null.
	template <typename T>
	IConsoleVariable* AddVariable(const TCHAR* Name, const T& Default, const TCHAR* Help, uint32 Flags, T* Ref)
	{
		if (!Name || !*Name)
		{
			return nullptr;
		}
		{
			// A variable registered again keeps the first registration (and its value).
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			if (std::shared_ptr<IConsoleObject>* Existing = Objects.Find(FString(Name)))
			{
				if (IConsoleVariable* Variable = (*Existing)->AsVariable())
				{
					// Only a variable with its own storage can share the first registration, and
					// then this call's default, help and flags are ignored. One with a reference
					// has to be bound to the caller's storage, so it goes on to replace the old
					// object, as does a variable whose name belongs to a command.
					if (!Ref)
					{
						return Variable;
					}
				}
			}
		}
		return Add(std::make_shared<TConsoleVariable<T>>(FString(Name), Default, Help, Flags, Ref))->AsVariable();
	}

	IConsoleCommand* AddCommand(const TCHAR* Name, const TCHAR* Help, uint32 Flags, const TFunction<void(FConsoleCommand&)>& Bind)
	{
		if (!Name || !*Name)
		{
			return nullptr;
		}
		auto Command = std::make_shared<FConsoleCommand>(FString(Name), Help, Flags);
		// The delegate is bound before Add publishes the command, so no other thread can find it
		// without one.
		Bind(*Command);
		return Add(Command)->AsCommand();
	}
};

IConsoleManager& IConsoleManager::Get()
{
	// Built on first use, so static objects in other files can register during startup. It is
	// complete before the constructor that first needed it ends, and is therefore destroyed after
	// that object.
	static IConsoleManager Instance;
	return Instance;
}

IConsoleManager::IConsoleManager() : Impl(new FImpl) {}

IConsoleManager::~IConsoleManager()
{
	delete Impl;
}

IConsoleVariable* IConsoleManager::RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags)
{
	return Impl->AddVariable<int32>(Name, DefaultValue, Help, Flags, nullptr);
}

IConsoleVariable* IConsoleManager::RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags)
{
	return Impl->AddVariable<float>(Name, DefaultValue, Help, Flags, nullptr);
}

IConsoleVariable* IConsoleManager::RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags)
{
	return Impl->AddVariable<bool>(Name, DefaultValue, Help, Flags, nullptr);
}

IConsoleVariable* IConsoleManager::RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help, uint32 Flags)
{
	return Impl->AddVariable<FString>(Name, DefaultValue, Help, Flags, nullptr);
}

IConsoleVariable* IConsoleManager::RegisterConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags)
{
	// The caller's variable supplies both the initial value and the storage, so registering leaves
	// it as it is unless a pending setting applies.
	return Impl->AddVariable<int32>(Name, RefValue, Help, Flags, &RefValue);
}

IConsoleVariable* IConsoleManager::RegisterConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags)
{
	return Impl->AddVariable<float>(Name, RefValue, Help, Flags, &RefValue);
}

IConsoleVariable* IConsoleManager::RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags)
{
	return Impl->AddVariable<bool>(Name, RefValue, Help, Flags, &RefValue);
}

IConsoleVariable* IConsoleManager::RegisterConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags)
{
	return Impl->AddVariable<FString>(Name, RefValue, Help, Flags, &RefValue);
}

IConsoleCommand* IConsoleManager::RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags)
{
	// Capturing by reference is enough because AddCommand calls the lambda before it returns.
	return Impl->AddCommand(Name, Help, Flags, [&Command](FConsoleCommand& C) { C.NoArgs = Command; });
}

IConsoleCommand* IConsoleManager::RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command, uint32 Flags)
{
	return Impl->AddCommand(Name, Help, Flags, [&Command](FConsoleCommand& C) { C.WithArgs = Command; });
}

IConsoleCommand* IConsoleManager::RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags)
{
	return Impl->AddCommand(Name, Help, Flags, [&Command](FConsoleCommand& C) { C.WithWorldAndArgs = Command; });
}

// The lock covers only the lookup. The returned pointer stays good while the registry holds the
// object, either under its name or as a replaced one.
IConsoleObject* IConsoleManager::FindConsoleObject(const TCHAR* Name) const
{
	if (!Name)
	{
		return nullptr;
	}
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	const std::shared_ptr<IConsoleObject>* Found = Impl->Objects.Find(FString(Name));
	return Found ? Found->get() : nullptr;
}

IConsoleVariable* IConsoleManager::FindConsoleVariable(const TCHAR* Name) const
{
	IConsoleObject* Object = FindConsoleObject(Name);
	return Object ? Object->AsVariable() : nullptr;
}

// Object must still be alive, since its name is read to find the entry. The pointer comparison
// keeps a newer object of the same name registered when the older one is withdrawn.
void IConsoleManager::UnregisterConsoleObject(IConsoleObject* Object)
{
	if (!Object)
	{
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	const std::shared_ptr<IConsoleObject>* Found = Impl->Objects.Find(Object->GetName());
	if (Found && Found->get() == Object)
	{
		Impl->Objects.Remove(Object->GetName());
	}
	else
	{
		// A replaced object; drop it once its owner lets go.
		auto& Retired = Impl->Retired;
		Retired.erase(std::remove_if(Retired.begin(), Retired.end(), [Object](const auto& R) { return R.get() == Object; }), Retired.end());
	}
}

void IConsoleManager::UnregisterConsoleObject(const TCHAR* Name)
{
	if (!Name)
	{
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	// Removes whatever holds the name now; replaced objects of that name stay in Retired.
	Impl->Objects.Remove(FString(Name));
}

bool IConsoleManager::ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice* OutputDevice, UWorld* InWorld)
{
	const FString Line = FString(Input ? Input : TEXT("")).TrimStartAndEnd();
	if (Line.IsEmpty())
	{
		return false;
	}
	const std::string& S = Line.GetStd();
	// For "r.ScreenPercentage 80" the name ends at the blank and Rest becomes "80". With no blank,
	// find_first_of gives npos, so the name is the whole line and Rest is empty.
	const size_t NameEnd = S.find_first_of(" \t");
	const FString Name(S.substr(0, NameEnd));
	const FString Rest = NameEnd == std::string::npos ? FString() : FString(S.substr(NameEnd + 1)).TrimStartAndEnd();

	// A copy of the shared pointer keeps the object alive even if the command unregisters itself,
	// and the lock is released before any handler runs.
	std::shared_ptr<IConsoleObject> Object;
	{
		std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
		if (const std::shared_ptr<IConsoleObject>* Found = Impl->Objects.Find(Name))
		{
			Object = *Found;
		}
	}
	if (!Object)
	{
		return false;
	}
	if (IConsoleCommand* Command = Object->AsCommand())
	{
		TArray<FString> Args;
		Rest.ParseIntoArrayWS(Args);
		return Command->Execute(Args, InWorld, OutputDevice);
	}
	IConsoleVariable* Variable = Object->AsVariable();
	if (!Variable)
	{
		return false;
	}
	// The queries come before the read-only check, so a read-only variable can still be shown and
	// explained.
	if (Rest.IsEmpty())
	{
		Respond(OutputDevice, Object->GetName() + TEXT(" = \"") + Variable->GetString() + TEXT("\""));
		return true;
	}
	// Compared before quotes are removed, so a quoted "?" is stored as a value instead.
	if (Rest == TEXT("?"))
	{
		Respond(OutputDevice, FString(Object->GetHelp()));
		return true;
	}
	// The flag is tested only on this path; Set from code or from settings does not look at it.
	// The result is true because the line was recognised, though nothing changed.
	if (Object->TestFlags(ECVF_ReadOnly))
	{
		Respond(OutputDevice, Object->GetName() + TEXT(" is read only"));
		return true;
	}
	FString Value = Rest;
	// Removes one pair of outer quotes. The length test stops a single quote character from
	// counting as both ends.
	if (Value.Len() >= 2 && Value[0] == '"' && Value[Value.Len() - 1] == '"')
	{
		Value = Value.Mid(1, Value.Len() - 2);
	}
	if (Variable->Set(*Value, ECVF_SetByConsole))
	{
		// Reports the stored value rather than the typed text: 1.5 given to an int32 variable
		// answers "1".
		Respond(OutputDevice, Object->GetName() + TEXT(" = \"") + Variable->GetString() + TEXT("\""));
	}
	return true;
}

void IConsoleManager::ApplyConfigSection(const TCHAR* Section, const FString& Filename, EConsoleVariableFlags SetBy)
{
	TArray<FString> Lines;
	if (!GConfig->GetSection(Section, Lines, Filename))
	{
		return;
	}
	for (const FString& Line : Lines)
	{
		FString Name;
		FString Value;
		// Lines without "=" are skipped.
		if (!Line.Split(TEXT("="), &Name, &Value))
		{
			continue;
		}
		Name = Name.TrimStartAndEnd();
		Value = Value.TrimStartAndEnd();
		if (IConsoleVariable* Variable = FindConsoleVariable(*Name))
		{
			Variable->Set(*Value, SetBy);
		}
		else
		{
			std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
			// The priority is kept with the value, so a later registration applies it just as a
			// direct set would.
			Impl->Pending.Add(Name, TPair<FString, EConsoleVariableFlags>(Value, SetBy));
		}
	}
}

TArray<FString> IConsoleManager::GetObjectNames(const FString& Prefix) const
{
	TArray<FString> Names;
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	for (const auto& Pair : Impl->Objects)
	{
		if (Prefix.IsEmpty() || Pair.Key.StartsWith(Prefix))
		{
			Names.Add(Pair.Key);
		}
	}
	// The map's order is not alphabetical, so the names are sorted before they are returned.
	Names.Sort();
	return Names;
}

FAutoConsoleObject::~FAutoConsoleObject()
{
	// Target is null when registration was refused for an empty name; the call accepts that.
	IConsoleManager::Get().UnregisterConsoleObject(Target);
}
