// Sound classes and mixes from content files, and the mixes' class overrides.
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Config/Paths.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Object/Object.h"
#include "Support/TempDir.h"

namespace
{
	// Each test gets its own temporary directory as the content root, so the /Game paths resolve
	// to files that test wrote itself. Outer is just the object that loaded assets hang under.
	class SoundAssetsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Root = AwTest::MakeTempDir("aw_sound");
			ASSERT_FALSE(Root.empty());
			FPaths::SetProjectContentDir(FString((Root / "Content").string()));
			Outer = NewObject<USoundMix>();
		}
		void TearDown() override
		{
			// Pushed mixes and overrides are static state that would outlast the test, so they go
			// before the objects they refer to are collected.
			FSoundMixes::Reset();
			Outer->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
			FPaths::ResetRoots();
			AwTest::RemoveTempDir(Root);
		}
		void Write(const std::string& Name, const std::string& Text)
		{
			std::filesystem::create_directories(Root / "Content" / "Sound");
			std::ofstream(Root / "Content" / "Sound" / (Name + ".json"), std::ios::binary | std::ios::trunc) << Text;
		}
		// An object path names the file and then the object in it: "SC_Music" gives
		// "/Game/Sound/SC_Music.SC_Music", read from Content/Sound/SC_Music.json.
		static FString PathOf(const std::string& Name) { return FString(("/Game/Sound/" + Name + "." + Name).c_str()); }

		std::filesystem::path Root;
		UObject* Outer = nullptr;
	};
}

TEST_F(SoundAssetsTest, ClassesAndMixesLoadWhatTheirFilesHold)
{
	Write("SC_Music", R"({"Type": "SoundClass", "Volume": 0.5, "Pitch": 1.25})");
	// Four entries of different shapes: a class by full path, a class by bare name, an object with
	// no class, and a plain number. The last two are dropped, which leaves two.
	Write("SM_Music", R"({"Type": "SoundMix", "FadeInTime": 2, "SoundClassEffects": [
		{"SoundClass": "/Game/Sound/SC_Music.SC_Music", "VolumeAdjuster": 0.4, "PitchAdjuster": 0.9, "bApplyToChildren": true},
		{"SoundClass": "SC_Other"}, {"VolumeAdjuster": 2}, 7]})");
	USoundClass* Class = FSoundAssets::Load<USoundClass>(Outer, PathOf("SC_Music"));
	ASSERT_NE(Class, nullptr);
	EXPECT_EQ(Class->GetName(), FString("SC_Music"));
	EXPECT_EQ(Class->GetOuter(), Outer);
	EXPECT_FLOAT_EQ(Class->Properties.Volume, 0.5f);
	EXPECT_FLOAT_EQ(Class->Properties.Pitch, 1.25f);
	USoundMix* Mix = FSoundAssets::Load<USoundMix>(Outer, PathOf("SM_Music"));
	ASSERT_NE(Mix, nullptr);
	EXPECT_FLOAT_EQ(Mix->FadeInTime, 2.0f);
	// Entries without a class are skipped; a missing field keeps its default.
	ASSERT_EQ(Mix->SoundClassEffects.Num(), 2);
	// The full path is cut down to the object name, the same form FindAdjuster is asked for below.
	EXPECT_EQ(Mix->SoundClassEffects[0].SoundClass, FString("SC_Music"));
	EXPECT_FLOAT_EQ(Mix->SoundClassEffects[0].VolumeAdjuster, 0.4f);
	EXPECT_TRUE(Mix->SoundClassEffects[0].bApplyToChildren);
	EXPECT_FLOAT_EQ(Mix->FindAdjuster(TEXT("SC_Other"))->VolumeAdjuster, 1.0f);
	EXPECT_EQ(Mix->FindAdjuster(TEXT("SC_None")), nullptr);

	// A pushed mix scales its classes; an override replaces the mix's own adjuster.
	EXPECT_FLOAT_EQ(FSoundMixes::GetClassVolume(Class), 0.5f);
	FSoundMixes::PushSoundMixModifier(Mix);
	FSoundMixes::PushSoundMixModifier(Mix);
	// 0.5 from the class times 0.4 from the mix. The second push does not apply the adjuster
	// again, which would give 0.08.
	EXPECT_FLOAT_EQ(FSoundMixes::GetClassVolume(Class), 0.2f);
	FSoundMixes::SetSoundMixClassOverride(Mix, Class, 1.5f, 1.0f, 1.0f, true);
	EXPECT_FLOAT_EQ(FSoundMixes::GetClassVolumeAdjuster(Mix, Class), 1.5f);
	// The override's 1.5 stands in for 0.4, so 0.5 * 1.5 = 0.75. It is kept apart from the asset,
	// whose own entry still reads 0.4.
	EXPECT_FLOAT_EQ(FSoundMixes::GetClassVolume(Class), 0.75f);
	EXPECT_FLOAT_EQ(Mix->SoundClassEffects[0].VolumeAdjuster, 0.4f);
	// A destroyed mix no longer counts.
	Mix->MarkAsGarbage();
	// Marking alone is enough; no collection has run yet, so the pointer can still be passed in.
	EXPECT_FALSE(FSoundMixes::IsSoundMixActive(Mix));
	EXPECT_FLOAT_EQ(FSoundMixes::GetClassVolume(Class), 0.5f);
	// A null mix is ignored by both calls, and a null class has the neutral volume 1.
	FSoundMixes::SetSoundMixClassOverride(nullptr, Class, 0.0f, 1.0f, 1.0f, true);
	FSoundMixes::PushSoundMixModifier(nullptr);
	EXPECT_FLOAT_EQ(FSoundMixes::GetClassVolume(nullptr), 1.0f);
}

TEST_F(SoundAssetsTest, BrokenAssetsGiveNullOrTheirDefaults)
{
	Write("SC_Text", "not json");
	Write("SC_Mix", R"({"Type": "SoundMix"})");
	Write("SC_Untyped", R"({"Volume": 0.3})");
	Write("SC_Bad", R"({"Type": "SoundClass", "Volume": -1, "Pitch": "high"})");
	struct FCase
	{
		const char* Path;
		bool bLoads;
	};
	// SC_Bad is listed three times: its file does load, so the two failures come from the path
	// alone, one climbing with ".." and one outside /Game.
	const FCase Cases[] = {
		{"/Game/Sound/SC_Missing.SC_Missing", false},
		{"/Game/Sound/SC_Text.SC_Text", false},
		{"/Game/Sound/SC_Mix.SC_Mix", false},
		{"/Game/Sound/SC_Untyped.SC_Untyped", false},
		{"/Game/../Sound/SC_Bad.SC_Bad", false},
		{"/Elsewhere/Sound/SC_Bad.SC_Bad", false},
		{"", false},
		{"/Game/Sound/SC_Bad.SC_Bad", true},
	};
	for (const FCase& C : Cases)
	{
		USoundClass* Class = FSoundAssets::Load<USoundClass>(Outer, FString(C.Path));
		EXPECT_EQ(Class != nullptr, C.bLoads) << C.Path;
		if (Class)
		{
			// A negative volume and a text pitch each fall back to 1 without failing the load.
			EXPECT_FLOAT_EQ(Class->Properties.Volume, 1.0f);
			EXPECT_FLOAT_EQ(Class->Properties.Pitch, 1.0f);
		}
	}
	// The class asked for must be a sound asset class; plain UObject gives null even for a file
	// that just loaded.
	EXPECT_EQ(FSoundAssets::Load(UObject::StaticClass(), Outer, PathOf("SC_Bad")), nullptr);
}
