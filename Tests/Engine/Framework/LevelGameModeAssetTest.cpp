// A level's game mode named by a class asset of the content: the level file's own and a "?game="
// option's are read from their asset on first use (a blueprint with its defaults); a missing one
// falls back to the default mode.
#include <gtest/gtest.h>

#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/FrameworkTestTypes.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/World.h"

namespace
{
	class LevelGameModeAssetTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Harness.Settings.GameInstanceClass = UFrameworkTestGameInstance::StaticClass();
			Harness.AddMap(TEXT("Login"), TEXT(R"({"GameMode": "/Game/Modes/BP_Title.BP_Title_C", "Actors": []})"));
			Harness.AddMap(TEXT("Arena"), TEXT(R"({"GameMode": "/Game/Modes/BP_Missing.BP_Missing_C", "Actors": []})"));
			const char* Blueprint = R"({"Class": "BlueprintGeneratedClass", "ParentClass": "FrameworkTestGameMode", "Defaults": {}})";
			Harness.WriteFile("Content/Modes/BP_Title.json", Blueprint);
			Harness.WriteFile("Content/Modes/BP_Option.json", Blueprint);
			ASSERT_TRUE(Harness.Boot());
		}

		FString ModeClass() const
		{
			const AGameModeBase* Mode = Harness.GetWorld()->GetAuthGameMode();
			return Mode ? Mode->GetClass()->GetName() : FString(TEXT("none"));
		}

		FEngineTestHarness Harness;
	};
}

TEST_F(LevelGameModeAssetTest, ClassAssetsOfTheLevelAndTheOptionsAreReadOnFirstUse)
{
	EXPECT_EQ(ModeClass(), TEXT("BP_Title_C"));
	EXPECT_TRUE(Harness.GetWorld()->GetAuthGameMode()->IsA<AFrameworkTestGameMode>());

	struct FCase
	{
		const TCHAR* Level;
		const TCHAR* Options;
		const TCHAR* Mode;
	};
	const FCase Cases[] = {
		{TEXT("Arena"), TEXT("?game=/Game/Modes/BP_Option.BP_Option_C"), TEXT("BP_Option_C")},
		// The level's own asset does not exist: the default mode.
		{TEXT("Arena"), TEXT(""), TEXT("GameModeBase")},
		// An option's asset that does not exist leaves the level's.
		{TEXT("Login"), TEXT("?game=/Game/Modes/BP_Nowhere.BP_Nowhere_C"), TEXT("BP_Title_C")},
		// Only content paths are read.
		{TEXT("Login"), TEXT("?game=/Elsewhere/BP_Option.BP_Option_C"), TEXT("BP_Title_C")},
	};
	for (const FCase& Case : Cases)
	{
		UGameplayStatics::OpenLevel(Harness.GetWorld(), FName(Case.Level), true, Case.Options);
		Harness.RunFrames(1);
		EXPECT_EQ(ModeClass(), Case.Mode) << Case.Level << Case.Options;
	}
}
