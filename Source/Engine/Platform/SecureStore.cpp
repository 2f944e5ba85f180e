#include "Engine/Platform/SecureStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/SaveGame/SaveGameSystem.h"

DEFINE_LOG_CATEGORY_STATIC(LogSecureStore, Log, All);

namespace
{
	std::string SecureDir()
	{
		std::string Dir = FPaths::ProjectSavedDir().GetStd();
		if (!Dir.empty() && Dir.back() != '/')
		{
			Dir.push_back('/');
		}
		return Dir + "Secure";
	}

	bool EnsureDir(const std::string& Dir)
	{
		// Every parent first (the saved folder may not exist yet).
		for (size_t Pos = 1; Pos <= Dir.size(); ++Pos)
		{
			if (Pos == Dir.size() || Dir[Pos] == '/')
			{
				const std::string Part = Dir.substr(0, Pos);
				const bool bLeaf = Pos == Dir.size();
				if (::mkdir(Part.c_str(), bLeaf ? 0700 : 0755) != 0 && errno != EEXIST)
				{
					return false;
				}
			}
		}
		::chmod(Dir.c_str(), 0700);
		struct stat Info;
		return ::stat(Dir.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
	}
}

FString FPlatformSecureStore::GetSecretFilename(const FString& Name)
{
	if (!FSaveGameSystem::IsValidSlotName(Name))
	{
		return FString();
	}
	return FString(SecureDir() + "/" + Name.GetStd() + ".secret");
}

bool FPlatformSecureStore::Set(const FString& Name, const FString& Value)
{
	const FString File = GetSecretFilename(Name);
	if (File.IsEmpty() || !EnsureDir(SecureDir()))
	{
		UE_LOG(LogSecureStore, Error, TEXT("Secret \"%s\" could not be stored (no usable place)"), *Name);
		return false;
	}
	// The shared atomic write: a fresh temporary file (exclusive, never through a link), synced,
	// renamed, then the folder synced. Its error names files and causes, never the value.
	FAtomicWriteOptions Options;
	Options.Mode = 0600;
	FString Error;
	if (!FFileHelper::WriteFileAtomically(Value.View(), File, &Error, Options))
	{
		UE_LOG(LogSecureStore, Error, TEXT("Secret \"%s\" could not be stored: %s"), *Name, *Error);
		return false;
	}
	return true;
}

bool FPlatformSecureStore::Get(const FString& Name, FString& OutValue)
{
	return Read(Name, OutValue) == ESecretRead::Found;
}

FPlatformSecureStore::ESecretRead FPlatformSecureStore::Read(const FString& Name, FString& OutValue, FString* OutError)
{
	auto Unreadable = [OutError](const FString& Why)
	{
		if (OutError)
		{
			*OutError = Why;
		}
		return ESecretRead::Unreadable;
	};
	const FString File = GetSecretFilename(Name);
	if (File.IsEmpty())
	{
		return Unreadable(TEXT("not a valid secret name"));
	}
	FString Text;
	int32 Errno = 0;
	if (!FFileHelper::LoadFileToString(Text, File, Errno))
	{
		return Errno == ENOENT ? ESecretRead::Missing : Unreadable(FString(std::strerror(Errno)));
	}
	// A secret is small; anything this large is not one of ours (it is left alone, not used).
	if (Text.GetStd().size() > 65536)
	{
		return Unreadable(TEXT("the file is too large to be a secret"));
	}
	OutValue = MoveTemp(Text);
	return ESecretRead::Found;
}

bool FPlatformSecureStore::Exists(const FString& Name)
{
	const FString File = GetSecretFilename(Name);
	struct stat Info;
	return !File.IsEmpty() && ::stat(File.GetStd().c_str(), &Info) == 0;
}

bool FPlatformSecureStore::Delete(const FString& Name)
{
	const FString File = GetSecretFilename(Name);
	if (File.IsEmpty())
	{
		return false;
	}
	if (::unlink(File.GetStd().c_str()) != 0)
	{
		if (errno == ENOENT)
		{
			return true;
		}
		UE_LOG(LogSecureStore, Error, TEXT("Secret \"%s\" could not be removed: %s"), *Name, std::strerror(errno));
		return false;
	}
	// The removal is made durable too, so a crash cannot bring a removed credential back.
	FString Error;
	if (!FFileHelper::SyncDirectory(FString(SecureDir()), &Error))
	{
		UE_LOG(LogSecureStore, Error, TEXT("Secret \"%s\" was removed but the removal may not survive a power loss: %s"), *Name, *Error);
		return false;
	}
	return true;
}
