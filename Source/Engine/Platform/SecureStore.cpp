#include "Engine/Platform/SecureStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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
	const std::string Path = File.GetStd();
	const std::string Temp = Path + ".tmp";
	const int Fd = ::open(Temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
	if (Fd < 0)
	{
		UE_LOG(LogSecureStore, Error, TEXT("Secret \"%s\" could not be stored: %s"), *Name, std::strerror(errno));
		return false;
	}
	::fchmod(Fd, 0600);
	const std::string& Bytes = Value.GetStd();
	size_t Done = 0;
	bool bOk = true;
	while (Done < Bytes.size())
	{
		const ssize_t N = ::write(Fd, Bytes.data() + Done, Bytes.size() - Done);
		if (N < 0 && errno == EINTR)
		{
			continue;
		}
		if (N <= 0)
		{
			bOk = false;
			break;
		}
		Done += size_t(N);
	}
	bOk = bOk && ::fsync(Fd) == 0;
	bOk = (::close(Fd) == 0) && bOk;
	if (!bOk || ::rename(Temp.c_str(), Path.c_str()) != 0)
	{
		UE_LOG(LogSecureStore, Error, TEXT("Secret \"%s\" could not be stored: %s"), *Name, std::strerror(errno));
		::unlink(Temp.c_str());
		return false;
	}
	return true;
}

bool FPlatformSecureStore::Get(const FString& Name, FString& OutValue)
{
	const FString File = GetSecretFilename(Name);
	if (File.IsEmpty())
	{
		return false;
	}
	const int Fd = ::open(File.GetStd().c_str(), O_RDONLY | O_CLOEXEC);
	if (Fd < 0)
	{
		return false;
	}
	std::string Bytes;
	char Buffer[4096];
	for (;;)
	{
		const ssize_t N = ::read(Fd, Buffer, sizeof(Buffer));
		if (N < 0 && errno == EINTR)
		{
			continue;
		}
		if (N < 0)
		{
			::close(Fd);
			return false;
		}
		if (N == 0)
		{
			break;
		}
		Bytes.append(Buffer, size_t(N));
		// A secret is small; anything this large is not one of ours.
		if (Bytes.size() > 65536)
		{
			::close(Fd);
			UE_LOG(LogSecureStore, Warning, TEXT("Secret \"%s\" is too large to be one: ignored"), *Name);
			return false;
		}
	}
	::close(Fd);
	OutValue = FString(std::move(Bytes));
	return true;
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
	if (::unlink(File.GetStd().c_str()) != 0 && errno != ENOENT)
	{
		UE_LOG(LogSecureStore, Error, TEXT("Secret \"%s\" could not be removed: %s"), *Name, std::strerror(errno));
		return false;
	}
	return true;
}
