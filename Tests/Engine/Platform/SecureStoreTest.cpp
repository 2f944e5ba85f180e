// The secure store: private files written atomically, a missing secret told from one that cannot
// be read, and failures reported without the secret.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "Support/TempDir.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Platform/SecureStore.h"

namespace
{
	class FLogLines : public FOutputDevice
	{
	public:
		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override { Lines.Add(FString(Message)); }
		bool Any(const FString& Text) const
		{
			return Lines.ContainsByPredicate([&Text](const FString& Line) { return Line.Contains(Text); });
		}
		TArray<FString> Lines;
	};

	class SecureStoreTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Root = AwTest::MakeTempDir("aw_securestore");
			ASSERT_FALSE(Root.empty());
			FPaths::SetProjectDir(FString(Root.string()));
			GLog->AddOutputDevice(&Log);
		}
		void TearDown() override
		{
			GLog->RemoveOutputDevice(&Log);
			FPaths::ResetRoots();
			AwTest::RemoveTempDir(Root);
		}

		std::filesystem::path Root;
		FLogLines Log;
	};
}

TEST_F(SecureStoreTest, SecretsArePrivateAndReadBackWhole)
{
	const FString Secret = TEXT("guest-0123456789abcdef");
	ASSERT_TRUE(FPlatformSecureStore::Set(TEXT("Key"), Secret));
	const std::filesystem::path File = FPlatformSecureStore::GetSecretFilename(TEXT("Key")).GetStd();
	struct stat Info;
	ASSERT_EQ(::stat(File.c_str(), &Info), 0);
	EXPECT_EQ(Info.st_mode & 0777, 0600u);
	ASSERT_EQ(::stat(File.parent_path().c_str(), &Info), 0);
	EXPECT_EQ(Info.st_mode & 0777, 0700u);
	FString Value;
	EXPECT_EQ(FPlatformSecureStore::Read(TEXT("Key"), Value), FPlatformSecureStore::ESecretRead::Found);
	EXPECT_EQ(Value, Secret);
	// Only the secret is in the folder: the write's temporary file is gone.
	for (const auto& Entry : std::filesystem::directory_iterator(File.parent_path()))
	{
		EXPECT_EQ(Entry.path().filename(), File.filename());
	}
	EXPECT_TRUE(FPlatformSecureStore::Delete(TEXT("Key")));
	EXPECT_EQ(FPlatformSecureStore::Read(TEXT("Key"), Value), FPlatformSecureStore::ESecretRead::Missing);
	EXPECT_TRUE(FPlatformSecureStore::Delete(TEXT("Key")));
}

TEST_F(SecureStoreTest, ASecretThatCannotBeReadIsNotMissing)
{
	// A folder where the secret's file should be: there is something, and it cannot be read.
	const std::filesystem::path File = FPlatformSecureStore::GetSecretFilename(TEXT("Key")).GetStd();
	std::filesystem::create_directories(File);
	FString Value = TEXT("unchanged");
	FString Error;
	EXPECT_EQ(FPlatformSecureStore::Read(TEXT("Key"), Value, &Error), FPlatformSecureStore::ESecretRead::Unreadable);
	EXPECT_FALSE(Error.IsEmpty());
	EXPECT_EQ(Value, FString(TEXT("unchanged")));
	EXPECT_FALSE(FPlatformSecureStore::Get(TEXT("Key"), Value));

	// Nor can it be written: the write fails, says so, and never logs the value.
	const FString Secret = TEXT("guest-secret-never-logged");
	EXPECT_FALSE(FPlatformSecureStore::Set(TEXT("Key"), Secret));
	EXPECT_TRUE(Log.Any(TEXT("Secret \"Key\" could not be stored")));
	EXPECT_FALSE(Log.Any(Secret));
	EXPECT_TRUE(std::filesystem::is_directory(File));

	EXPECT_EQ(FPlatformSecureStore::Read(TEXT("../Key"), Value), FPlatformSecureStore::ESecretRead::Unreadable);
}
