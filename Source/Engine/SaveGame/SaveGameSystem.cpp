#include "Engine/SaveGame/SaveGameSystem.h"

#include <mutex>

#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"

DEFINE_LOG_CATEGORY(LogSaveGame);

namespace
{
	constexpr int32 MaxSlotNameLength = 200;

	std::mutex& HookMutex()
	{
		static std::mutex Mutex;
		return Mutex;
	}

	TFunction<bool()>& BeforeRenameHook()
	{
		static TFunction<bool()> Hook;
		return Hook;
	}

	FString SaveGamesDir()
	{
		return FPaths::ProjectSavedDir() + TEXT("SaveGames/");
	}

	// Moves an unreadable slot out of the way, keeping it; returns where it went ("" on failure).
	FString MoveAside(const FString& Filename)
	{
		IFileManager& Files = IFileManager::Get();
		FString Target = Filename + TEXT(".corrupt");
		for (int32 Index = 1; Files.FileExists(Target) && Index < 10000; ++Index)
		{
			Target = FString::Printf(TEXT("%s.corrupt.%d"), *Filename, Index);
		}
		if (Files.FileExists(Target) || !Files.Move(Target, Filename, false))
		{
			return FString();
		}
		return Target;
	}

	void ReportUnreadable(const FString& SlotName, const FString& Filename, const FString& Why)
	{
		const FString Kept = MoveAside(Filename);
		if (Kept.IsEmpty())
		{
			UE_LOG(LogSaveGame, Error, TEXT("Save slot \"%s\" cannot be read (%s); it could not be moved aside and stays at %s"),
				*SlotName, *Why, *Filename);
		}
		else
		{
			UE_LOG(LogSaveGame, Error, TEXT("Save slot \"%s\" cannot be read (%s); it was kept as %s and the game goes on without it"),
				*SlotName, *Why, *Kept);
		}
	}
}

bool FSaveGameSystem::IsValidSlotName(const FString& SlotName)
{
	const std::string& S = SlotName.GetStd();
	if (S.empty() || S.size() > size_t(MaxSlotNameLength) || S[0] == '.')
	{
		return false;
	}
	for (const char C : S)
	{
		if (C == '/' || C == '\\' || static_cast<unsigned char>(C) < 0x20 || C == 0x7F)
		{
			return false;
		}
	}
	return true;
}

FString FSaveGameSystem::GetSlotFilename(const FString& SlotName)
{
	return IsValidSlotName(SlotName) ? SaveGamesDir() + SlotName + TEXT(".sav") : FString();
}

USaveGame* FSaveGameSystem::CreateSaveGameObject(UClass* SaveGameClass)
{
	if (!SaveGameClass || !SaveGameClass->IsChildOf(USaveGame::StaticClass()) || SaveGameClass->IsAbstract())
	{
		return nullptr;
	}
	return NewObject<USaveGame>(GetTransientPackage(), SaveGameClass);
}

FString FSaveGameSystem::SaveGameToText(const USaveGame* SaveGameObject)
{
	TSharedPtr<FJsonObject> Document = MakeShared<FJsonObject>();
	Document->SetNumberField(TEXT("format"), FormatVersion);
	Document->SetStringField(TEXT("class"), SaveGameObject ? SaveGameObject->GetClass()->GetName() : FString());
	Document->SetObjectField(TEXT("fields"), FJsonObjectConverter::ObjectToJsonObject(SaveGameObject));
	FString Text = FJsonSerializer::ToPrettyString(Document);
	Text.AppendChar('\n');
	return Text;
}

USaveGame* FSaveGameSystem::SaveGameFromText(const FString& Text, FString* OutError)
{
	auto Fail = [OutError](const FString& Why) -> USaveGame*
	{
		if (OutError)
		{
			*OutError = Why;
		}
		return nullptr;
	};
	TSharedPtr<FJsonObject> Document;
	FString ParseError;
	if (!FJsonSerializer::DeserializeObject(Text, Document, &ParseError))
	{
		return Fail(ParseError);
	}
	FString ClassName;
	if (!Document->TryGetStringField(TEXT("class"), ClassName) || ClassName.IsEmpty())
	{
		return Fail(TEXT("it names no save class"));
	}
	const TSharedPtr<FJsonObject>* Fields = nullptr;
	if (!Document->TryGetObjectField(TEXT("fields"), Fields))
	{
		return Fail(TEXT("it holds no fields"));
	}
	UClass* Class = UClass::FindClass(ClassName);
	if (!Class)
	{
		return Fail(FString::Printf(TEXT("the class \"%s\" is unknown"), *ClassName));
	}
	if (!Class->IsChildOf(USaveGame::StaticClass()) || Class->IsAbstract())
	{
		return Fail(FString::Printf(TEXT("the class \"%s\" is not a save game"), *ClassName));
	}
	USaveGame* Object = NewObject<USaveGame>(GetTransientPackage(), Class);
	FJsonReadReport Report;
	FJsonObjectConverter::JsonObjectToObject(**Fields, Object, &Report);
	for (const FString& Dropped : Report.UnknownFields)
	{
		UE_LOG(LogSaveGame, Log, TEXT("Save of class %s: the stored field %s is no longer used and was dropped"), *ClassName, *Dropped);
	}
	for (const FString& Problem : Report.Problems)
	{
		UE_LOG(LogSaveGame, Warning, TEXT("Save of class %s: %s; the field keeps its default"), *ClassName, *Problem);
	}
	return Object;
}

bool FSaveGameSystem::SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, int32 UserIndex)
{
	if (!IsValid(SaveGameObject))
	{
		UE_LOG(LogSaveGame, Error, TEXT("Nothing to save in slot \"%s\""), *SlotName);
		return false;
	}
	const FString Filename = GetSlotFilename(SlotName);
	if (Filename.IsEmpty())
	{
		UE_LOG(LogSaveGame, Error, TEXT("Refused to save: \"%s\" is not a valid slot name"), *SlotName);
		return false;
	}
	const FString Text = SaveGameToText(SaveGameObject);
	FAtomicWriteOptions Options;
	Options.Mode = 0600;
	{
		std::lock_guard<std::mutex> Lock(HookMutex());
		Options.BeforeRename = BeforeRenameHook();
	}
	FString Error;
	if (!FFileHelper::WriteFileAtomically(Text.View(), Filename, &Error, Options))
	{
		UE_LOG(LogSaveGame, Error, TEXT("Saving slot \"%s\" failed: %s; the previous save is unchanged"), *SlotName, *Error);
		return false;
	}
	return true;
}

USaveGame* FSaveGameSystem::LoadGameFromSlot(const FString& SlotName, int32 UserIndex)
{
	const FString Filename = GetSlotFilename(SlotName);
	if (Filename.IsEmpty())
	{
		UE_LOG(LogSaveGame, Error, TEXT("Refused to load: \"%s\" is not a valid slot name"), *SlotName);
		return nullptr;
	}
	if (!IFileManager::Get().FileExists(Filename))
	{
		return nullptr;
	}
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, Filename))
	{
		ReportUnreadable(SlotName, Filename, TEXT("the file cannot be read"));
		return nullptr;
	}
	FString Error;
	USaveGame* Object = SaveGameFromText(Text, &Error);
	if (!Object)
	{
		ReportUnreadable(SlotName, Filename, Error);
		return nullptr;
	}
	return Object;
}

bool FSaveGameSystem::DoesSaveGameExist(const FString& SlotName, int32 UserIndex)
{
	const FString Filename = GetSlotFilename(SlotName);
	return !Filename.IsEmpty() && IFileManager::Get().FileExists(Filename);
}

bool FSaveGameSystem::DeleteGameInSlot(const FString& SlotName, int32 UserIndex)
{
	const FString Filename = GetSlotFilename(SlotName);
	if (Filename.IsEmpty())
	{
		UE_LOG(LogSaveGame, Error, TEXT("Refused to delete: \"%s\" is not a valid slot name"), *SlotName);
		return false;
	}
	if (!IFileManager::Get().FileExists(Filename))
	{
		return false;
	}
	if (!IFileManager::Get().Delete(Filename, true, false, true))
	{
		UE_LOG(LogSaveGame, Error, TEXT("Deleting slot \"%s\" failed"), *SlotName);
		return false;
	}
	return true;
}

void FSaveGameSystem::SetBeforeRenameHookForTesting(TFunction<bool()> Hook)
{
	std::lock_guard<std::mutex> Lock(HookMutex());
	BeforeRenameHook() = MoveTemp(Hook);
}
