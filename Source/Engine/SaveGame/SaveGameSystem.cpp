/*
 * Turns save objects into JSON text and back, and keeps that text in one file per slot. Saving
 * runs from SaveGameToSlot through SaveGameToText to SaveTextToSlot; loading runs from
 * TryLoadGameFromSlot through SaveGameFromText, whose status decides whether the file stays in
 * place or is moved aside. The slot operations get their path from GetSlotFilename, which is empty
 * for a refused name. Shared state is two test hooks under HookMutex and the table of folder locks
 * under LockMutex; the slot calls do not take a folder lock themselves.
 */
#include "Engine/SaveGame/SaveGameSystem.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"

DEFINE_LOG_CATEGORY(LogSaveGame);

namespace
{
	// Counted in bytes. With the longest suffix, ".sav.corrupt.999", a name comes to 200 + 16 =
	// 216 bytes, under the 255 that common Linux file systems allow.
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

	TFunction<int32(const FString&)>& ReadFailureHook()
	{
		static TFunction<int32(const FString&)> Hook;
		return Hook;
	}

	FString SaveGamesDir()
	{
		return FPaths::ProjectSavedDir() + TEXT("SaveGames/");
	}

	// One spelling per folder, so that two spellings of one saved folder share its lock.
	std::string LockKey(const FString& Directory)
	{
		std::error_code Error;
		// weakly_canonical resolves links and dots in the part of the path that exists and accepts
		// a tail that does not, so a key can be made before the folder is created.
		std::filesystem::path Path = std::filesystem::weakly_canonical(std::filesystem::path(Directory.GetStd()), Error);
		if (Error)
		{
			Path = std::filesystem::path(Directory.GetStd()).lexically_normal();
		}
		std::string Key = Path.string();
		// A trailing slash can survive the step above: "/data/Saved/" and "/data/Saved" must both
		// give "/data/Saved". The size test keeps the root "/" from becoming empty.
		while (Key.size() > 1 && Key.back() == '/')
		{
			Key.pop_back();
		}
		return Key;
	}

	// The saved folders this process holds, each with the owners that share its lock.
	struct FHeldLock
	{
		// Behind a pointer because FSavedDirLock can be neither copied nor moved, while the entry
		// has to be moved into the map.
		std::unique_ptr<FSavedDirLock> Lock;
		// Compared as addresses and never dereferenced.
		std::vector<const void*> Owners;
	};

	std::mutex& LockMutex()
	{
		static std::mutex Mutex;
		return Mutex;
	}

	std::map<std::string, FHeldLock>& HeldLocks()
	{
		static std::map<std::string, FHeldLock> Locks;
		return Locks;
	}
}

bool FSavedDirLock::Acquire(const FString& InDirectory, FString* OutError)
{
	auto Fail = [OutError](const FString& Why)
	{
		if (OutError)
		{
			*OutError = Why;
		}
		return false;
	};
	// Drops any lock this object still has: flock treats a second open of the same file as a
	// rival, so taking the same folder again would fail against itself.
	Release();
	std::error_code DirError;
	std::filesystem::create_directories(std::filesystem::path(InDirectory.GetStd()), DirError);
	std::string Path = InDirectory.GetStd();
	if (!Path.empty() && Path.back() != '/')
	{
		Path.push_back('/');
	}
	Path += ".lock";
	// O_CLOEXEC keeps a started program from inheriting the descriptor, which would hold the lock
	// on after this process closed it. O_NOFOLLOW refuses a lock file that is a symbolic link.
	const int File = ::open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
	if (File < 0)
	{
		return Fail(FString::Printf(TEXT("cannot open the lock file %s: %s"), Path.c_str(), std::strerror(errno)));
	}
	int Result;
	do
	{
		Result = ::flock(File, LOCK_EX | LOCK_NB);
	} while (Result != 0 && errno == EINTR);
	if (Result != 0)
	{
		// Saved first, because close may overwrite errno.
		const int Error = errno;
		::close(File);
		if (Error == EWOULDBLOCK)
		{
			return Fail(FString::Printf(TEXT("another Ashenwarden is already using %s"), *InDirectory));
		}
		return Fail(FString::Printf(TEXT("cannot lock %s: %s"), Path.c_str(), std::strerror(Error)));
	}
	Descriptor = File;
	Directory = InDirectory;
	return true;
}

void FSavedDirLock::Release()
{
	// Closing the descriptor ends the flock. The ".lock" file stays on disk: deleting it would let
	// one process lock the old file while another creates and locks a new one.
	if (Descriptor >= 0)
	{
		::close(Descriptor);
		Descriptor = -1;
	}
	Directory.Empty();
}

bool FSaveGameSystem::AcquireSavedDirLock(const void* Owner, FString* OutError)
{
	const FString Directory = FPaths::ProjectSavedDir();
	const std::string Key = LockKey(Directory);
	// Held across the lookup, the flock and the insert. Otherwise two threads could both miss the
	// entry, and the second would be turned away by the lock its own process just took.
	std::lock_guard<std::mutex> Guard(LockMutex());
	std::map<std::string, FHeldLock>& Locks = HeldLocks();
	auto Found = Locks.find(Key);
	if (Found == Locks.end())
	{
		auto Lock = std::make_unique<FSavedDirLock>();
		if (!Lock->Acquire(Directory, OutError))
		{
			return false;
		}
		// Only now may leftovers be removed: no other process of the game writes here.
		FFileHelper::RemoveStaleTemporaryFiles(Directory);
		Found = Locks.emplace(Key, FHeldLock{std::move(Lock), {}}).first;
	}
	std::vector<const void*>& Owners = Found->second.Owners;
	// Shares are not counted: an owner that acquires twice is listed once, and one release gives
	// its share up.
	if (std::find(Owners.begin(), Owners.end(), Owner) == Owners.end())
	{
		Owners.push_back(Owner);
	}
	return true;
}

void FSaveGameSystem::ReleaseSavedDirLock(const void* Owner)
{
	std::lock_guard<std::mutex> Guard(LockMutex());
	std::map<std::string, FHeldLock>& Locks = HeldLocks();
	// Every held folder is searched, as the owner may have acquired its share while
	// ProjectSavedDir returned another path. Erasing an entry destroys its lock object, which
	// closes the descriptor.
	for (auto It = Locks.begin(); It != Locks.end();)
	{
		std::vector<const void*>& Owners = It->second.Owners;
		Owners.erase(std::remove(Owners.begin(), Owners.end(), Owner), Owners.end());
		It = Owners.empty() ? Locks.erase(It) : std::next(It);
	}
}

bool FSaveGameSystem::HoldsSavedDirLock(const FString& Directory)
{
	std::lock_guard<std::mutex> Guard(LockMutex());
	return HeldLocks().count(LockKey(Directory)) != 0;
}

FString FSaveGameSystem::MoveSlotAside(const FString& SlotName)
{
	const FString Filename = GetSlotFilename(SlotName);
	if (Filename.IsEmpty())
	{
		return FString();
	}
	const std::string From = Filename.GetStd();
	int LastError = 0;
	// Tries ".corrupt" first, then ".corrupt.1" up to ".corrupt.999". EEXIST alone leads to the
	// next name; another error, such as a missing slot file, ends the loop.
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		const std::string To = Index == 0 ? From + ".corrupt" : From + ".corrupt." + std::to_string(Index);
		// RENAME_NOREPLACE: an earlier kept file is never replaced, with no window between a test
		// and the rename.
		if (::renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0)
		{
			FFileHelper::SyncDirectory(SaveGamesDir());
			return FString(To);
		}
		LastError = errno;
		if (LastError != EEXIST)
		{
			break;
		}
	}
	UE_LOG(LogSaveGame, Error, TEXT("Save slot \"%s\" could not be moved aside (%s); it stays at %s"), *SlotName,
		LastError == EEXIST ? "too many kept copies" : std::strerror(LastError), *Filename);
	return FString();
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
		// char may be signed, and then the bytes of a non-ASCII UTF-8 letter are negative and
		// would count as control characters; the cast keeps such names valid.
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
	// The document {"format", "class", "fields"} written straight from the object's fields. A
	// thread's saves are alike in size: its last one's is kept ready.
	thread_local size_t LastBytes = 0;
	FString Text;
	// Reserves an eighth more than the last text, so a save that grew a little needs no
	// reallocation: after 8000 bytes, 9000 are set aside.
	Text.GetStd().reserve(LastBytes + LastBytes / 8);
	{
		TJsonWriter<> Writer(&Text);
		Writer.WriteObjectStart();
		Writer.WriteValue(TEXT("format"), double(FormatVersion));
		Writer.WriteValue(TEXT("class"), SaveGameObject ? SaveGameObject->GetClass()->GetName() : FString());
		Writer.WriteNamedObjectStart("fields");
		FJsonObjectConverter::WriteObjectFields(SaveGameObject, Writer);
		Writer.WriteObjectEnd();
		Writer.WriteObjectEnd();
	}
	Text.AppendChar('\n');
	LastBytes = Text.GetStd().size();
	return Text;
}

USaveGame* FSaveGameSystem::SaveGameFromText(const FString& Text, FString* OutError, ESaveGameLoadStatus* OutStatus, FJsonReadReport* OutReport)
{
	auto Fail = [OutError, OutStatus](const FString& Why, ESaveGameLoadStatus Status = ESaveGameLoadStatus::Invalid) -> USaveGame*
	{
		if (OutError)
		{
			*OutError = Why;
		}
		if (OutStatus)
		{
			*OutStatus = Status;
		}
		return nullptr;
	};
	TSharedPtr<FJsonObject> Document;
	FString ParseError;
	if (!FJsonSerializer::DeserializeObject(Text, Document, &ParseError))
	{
		return Fail(ParseError);
	}
	// A save without a format is of the first one.
	if (Document->HasField(TEXT("format")))
	{
		double Format = 0.0;
		// Written as !(Format >= 1.0) so that NaN is refused too. 0, 1.5 and a string all end
		// here; 2 passes this test and is refused below as newer.
		if (!Document->HasTypedField<EJson::Number>(TEXT("format")) || !Document->TryGetNumberField(TEXT("format"), Format) ||
			!(Format >= 1.0) || Format != std::floor(Format))
		{
			return Fail(TEXT("its format is not a save format"));
		}
		// Judged before the class and the fields: a newer save may name a class this version does
		// not know, and as Invalid it would be moved aside instead of left in place.
		if (Format > double(FormatVersion))
		{
			return Fail(FString::Printf(TEXT("it is in save format %.0f of a newer version of the game; this one reads format %d"),
							Format > 1e9 ? 1e9 : Format, FormatVersion),
				ESaveGameLoadStatus::NewerFormat);
		}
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
	// The class name comes from the file, so it is checked before NewObject: a known class outside
	// USaveGame must not be created and handed out as a save.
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
	if (OutStatus)
	{
		*OutStatus = ESaveGameLoadStatus::Loaded;
	}
	// Moved last, once the loops above have logged from it. A failed load leaves OutReport
	// unchanged.
	if (OutReport)
	{
		*OutReport = MoveTemp(Report);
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
	return SaveTextToSlot(SaveGameToText(SaveGameObject), SlotName);
}

bool FSaveGameSystem::SaveTextToSlot(const FString& Text, const FString& SlotName,
	TFunction<bool(const FString& Directory, FString* OutError)> SyncDirectory)
{
	const FString Filename = GetSlotFilename(SlotName);
	if (Filename.IsEmpty())
	{
		UE_LOG(LogSaveGame, Error, TEXT("Refused to save: \"%s\" is not a valid slot name"), *SlotName);
		return false;
	}
	FAtomicWriteOptions Options;
	Options.Mode = 0600;
	Options.SyncDirectory = MoveTemp(SyncDirectory);
	{
		// The hook is copied and the mutex let go before the write, so disk work does not block a
		// thread that sets a hook.
		std::lock_guard<std::mutex> Lock(HookMutex());
		Options.BeforeRename = BeforeRenameHook();
	}
	FString Error;
	if (!FFileHelper::WriteFileAtomically(Text.View(), Filename, &Error, Options))
	{
		UE_LOG(LogSaveGame, Error, TEXT("Saving slot \"%s\" failed: %s"), *SlotName, *Error);
		return false;
	}
	return true;
}

USaveGame* FSaveGameSystem::LoadGameFromSlot(const FString& SlotName, int32 UserIndex)
{
	return TryLoadGameFromSlot(SlotName, UserIndex).Object;
}

FSaveGameLoadResult FSaveGameSystem::TryLoadGameFromSlot(const FString& SlotName, int32 UserIndex)
{
	FSaveGameLoadResult Result;
	const FString Filename = GetSlotFilename(SlotName);
	if (Filename.IsEmpty())
	{
		UE_LOG(LogSaveGame, Error, TEXT("Refused to load: \"%s\" is not a valid slot name"), *SlotName);
		Result.Status = ESaveGameLoadStatus::ReadFailed;
		Result.Error = TEXT("not a valid slot name");
		return Result;
	}
	int32 Errno = 0;
	{
		std::lock_guard<std::mutex> Lock(HookMutex());
		if (ReadFailureHook())
		{
			// Runs with HookMutex held, so a hook must not set a hook itself: the mutex is not
			// recursive.
			Errno = ReadFailureHook()(Filename);
		}
	}
	FString Text;
	if (Errno == 0)
	{
		FFileHelper::LoadFileToString(Text, Filename, Errno);
	}
	// Result still has its initial status, Missing. This is the one read error that leaves
	// MustNotOverwrite false, so a caller may write a fresh save.
	if (Errno == ENOENT)
	{
		return Result;
	}
	if (Errno != 0)
	{
		// Nothing was learnt about the content: the file stays exactly as it is.
		Result.Status = ESaveGameLoadStatus::ReadFailed;
		Result.Error = FString(std::strerror(Errno));
		UE_LOG(LogSaveGame, Error,
			TEXT("Cannot read save slot \"%s\" (%s); the slot is left untouched at %s; check the file's permissions and the device, then restart the game"),
			*SlotName, *Result.Error, *Filename);
		return Result;
	}
	ESaveGameLoadStatus Status = ESaveGameLoadStatus::Invalid;
	Result.Object = SaveGameFromText(Text, &Result.Error, &Status);
	Result.Status = Status;
	if (Status == ESaveGameLoadStatus::NewerFormat)
	{
		UE_LOG(LogSaveGame, Error,
			TEXT("Save slot \"%s\" was written by a newer version of the game (%s); it is left untouched at %s and not loaded; update the game to use it"),
			*SlotName, *Result.Error, *Filename);
	}
	else if (Status == ESaveGameLoadStatus::Invalid)
	{
		// With MovedAsideTo set, MustNotOverwrite returns false and the slot can be written again;
		// if the move fails, it returns true.
		Result.MovedAsideTo = MoveSlotAside(SlotName);
		if (!Result.MovedAsideTo.IsEmpty())
		{
			UE_LOG(LogSaveGame, Error, TEXT("Save slot \"%s\" is not a valid save (%s); it was kept as %s and the game goes on without it"),
				*SlotName, *Result.Error, *Result.MovedAsideTo);
		}
		else
		{
			UE_LOG(LogSaveGame, Error, TEXT("Save slot \"%s\" is not a valid save (%s) and stays at %s"), *SlotName, *Result.Error, *Filename);
		}
	}
	return Result;
}

bool FSaveGameSystem::DoesSaveGameExist(const FString& SlotName, int32 UserIndex)
{
	const FString Filename = GetSlotFilename(SlotName);
	struct stat Info;
	// lstat does not follow links, so a dangling link at the slot's name counts as existing.
	return !Filename.IsEmpty() && ::lstat(*Filename, &Info) == 0;
}

bool FSaveGameSystem::DeleteGameInSlot(const FString& SlotName, int32 UserIndex)
{
	const FString Filename = GetSlotFilename(SlotName);
	if (Filename.IsEmpty())
	{
		UE_LOG(LogSaveGame, Error, TEXT("Refused to delete: \"%s\" is not a valid slot name"), *SlotName);
		return false;
	}
	// An empty slot returns false without a log line, unlike the failures around it.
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

void FSaveGameSystem::SetReadFailureHookForTesting(TFunction<int32(const FString& Filename)> Hook)
{
	std::lock_guard<std::mutex> Lock(HookMutex());
	ReadFailureHook() = MoveTemp(Hook);
}
