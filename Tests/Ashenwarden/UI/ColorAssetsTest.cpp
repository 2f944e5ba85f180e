// The design-set colour assets: the shipped files load cleanly, lookups fall back to the defaults,
// and a broken file is reported with its path and field while the affected lookups answer white.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Ashenwarden/UI/ColorAssets.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Support/SourceTree.h"

namespace
{
	const FLinearColor White(1.f, 1.f, 1.f, 1.f);
	// The object paths lead to files under the content folder: this one is read from
	// Content/Test/DDA_Grade.json, which the fixture's Write creates.
	const char* GradePath = "/Game/Test/DDA_Grade.DDA_Grade";
	const char* RankingPath = "/Game/Test/DDA_Ranking.DDA_Ranking";

	// Captures log output for as long as the object lives. It must be created before the load
	// under test, since earlier messages are not seen, and it must leave GLog in its destructor,
	// or the log would keep a dangling pointer.
	class FWarnings : public FOutputDevice
	{
	public:
		FWarnings() { GLog->AddOutputDevice(this); }
		~FWarnings() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName&) override
		{
			// A lower verbosity value is more severe, so this keeps warnings and errors and drops
			// ordinary log lines.
			if (Verbosity <= ELogVerbosity::Warning)
			{
				Lines.Add(FString(Message));
			}
		}
		FString Joined() const
		{
			FString All;
			for (const FString& Line : Lines)
			{
				All += Line + TEXT("\n");
			}
			return All;
		}
		TArray<FString> Lines;
	};

	// Each test gets an empty content folder of its own in the temp directory, and loaded assets
	// are dropped before and after it, so no test sees another's files or objects.
	class FColorAssetsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The process id keeps test processes running at the same time out of each other's
			// folder.
			Root = std::filesystem::temp_directory_path() / ("aw_colorassets_" + std::to_string(::getpid()));
			std::filesystem::create_directories(Root / "Content" / "Test");
			FPaths::SetProjectContentDir(FString((Root / "Content").string()));
			AwObjectAssets::UnloadAll();
		}
		void TearDown() override
		{
			AwObjectAssets::UnloadAll();
			// The content root is static state, so it has to be put back for the tests that follow
			// in this process.
			FPaths::ResetRoots();
			std::filesystem::remove_all(Root);
		}
		void Write(const char* Name, const std::string& Text)
		{
			// Without the unload, the next load could return the object made from the previous
			// text. It drops all loaded assets, not just the named one, so write every file first
			// and load afterwards.
			AwObjectAssets::UnloadAll();
			std::ofstream(Root / "Content" / "Test" / Name, std::ios::trunc) << Text;
		}
		// Asking for the base class lets an asset of either colour class through; the caller's
		// Cast then decides.
		UObject* Load(const char* Path) { return StaticLoadObject(UObject::StaticClass(), FString(Path)); }

		std::filesystem::path Root;
	};
}

TEST_F(FColorAssetsTest, ShippedAssetsLoadCleanlyUnderTheManagersPaths)
{
	if (!AwTest::HasGameContent())
	{
		GTEST_SKIP() << "no game content";
	}
	// This test reads the real content instead of the temp folder; TearDown resets the root.
	FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
	FWarnings Warnings;
	UObject* Grades = Load(UUIManager::GradeColorAssetPath);
	UObject* Ranks = Load(UUIManager::RankingColorAssetPath);
	ASSERT_NE(Cast<UGradeColorAsset>(Grades), nullptr);
	ASSERT_NE(Cast<URankingColorAsset>(Ranks), nullptr);
	EXPECT_TRUE(Warnings.Lines.IsEmpty()) << *Warnings.Joined();
	// The expected colours are those in the shipped files, so changing the design set means
	// changing these lines too.
	EXPECT_EQ(UGradeColorAsset::TextColorOf(Grades, 5), FLinearColor(0.95f, 0.25f, 0.25f, 1.f));
	EXPECT_EQ(UGradeColorAsset::TextColorOf(Grades, 0), White) << "no entry: the default";
	EXPECT_EQ(URankingColorAsset::ImageColorOf(Ranks, ERankingBase::E1st), FLinearColor(1.f, 0.78f, 0.2f, 1.f));
	EXPECT_EQ(URankingColorAsset::TextColorOf(Ranks, ERankingBase::None), White);
}

TEST_F(FColorAssetsTest, FreshAssetsAndTheNullSafeLookupsAnswerWhite)
{
	UGradeColorAsset* Grades = NewObject<UGradeColorAsset>();
	URankingColorAsset* Ranks = NewObject<URankingColorAsset>();
	// The grades cover a negative, zero, ordinary ones and one far out of range: a lookup without
	// an entry is no error and gives no warning value, just the default.
	for (int32 Grade : {-1, 0, 1, 7, 1000})
	{
		EXPECT_EQ(Grades->GetTextColor(Grade), White) << Grade;
		EXPECT_EQ(UGradeColorAsset::TextColorOf(nullptr, Grade), White);
		EXPECT_EQ(UGradeColorAsset::TextColorOf(Ranks, Grade), White) << "another class";
	}
	for (ERankingBase Place : {ERankingBase::None, ERankingBase::E1st, ERankingBase::E2nd, ERankingBase::E3rd})
	{
		EXPECT_EQ(Ranks->GetTextColor(Place), White);
		EXPECT_EQ(Ranks->GetImageColor(Place), White);
		const TSoftObjectPtr<UObject> Image = Ranks->GetRankingImageAsset(Place);
		// IsNull says that no path is stored, while Get also returns null for a path whose object
		// is not loaded. Only the first proves the entry is empty.
		EXPECT_TRUE(Image.IsNull());
		EXPECT_EQ(Image.Get(), nullptr);
		EXPECT_EQ(URankingColorAsset::ImageColorOf(Grades, Place), White);
		EXPECT_TRUE(URankingColorAsset::ImageAssetOf(nullptr, Place).IsNull());
	}
}

TEST_F(FColorAssetsTest, EntriesDefaultsAndTheNonePlaceAreAnsweredAsStored)
{
	Write("DDA_Grade.json", R"({"Class": "GradeColorAsset", "DefaultTextColor_": {"R": 0.5, "G": 0.5, "B": 0.5},
		"TextColor_": {"0": {"R": 0, "G": 0, "B": 1, "A": 0.5}, "-3": {"R": 1, "G": 0, "B": 0}},
		"GradeTexture_": {"2": "/Game/UI/T_Grade2.T_Grade2"}})");
	// Field names are matched as spelled, DefaultImgaeColor_ included; the green default expected
	// for E1st below depends on it. No DefaultTextColor_ is given, which is why the text colour of
	// E1st stays white.
	Write("DDA_Ranking.json", R"({"Class": "RankingColorAsset", "DefaultImgaeColor_": {"R": 0, "G": 1, "B": 0, "A": 1},
		"ImageColor_": {"None": {"R": 0.1, "G": 0.2, "B": 0.3}, "2": {"R": 0.4, "G": 0.5, "B": 0.6}},
		"TextColor_": {"e3RD": {"R": 2, "G": 0, "B": 0}},
		"RankingTexture_": {"E1st": "/Game/UI/T_Rank1.T_Rank1", "E2nd": null}})");
	FWarnings Warnings;
	const UGradeColorAsset* Grades = Cast<UGradeColorAsset>(Load(GradePath));
	const URankingColorAsset* Ranks = Cast<URankingColorAsset>(Load(RankingPath));
	ASSERT_TRUE(Grades && Ranks);
	EXPECT_TRUE(Warnings.Lines.IsEmpty()) << *Warnings.Joined();

	EXPECT_EQ(Grades->GetTextColor(0), FLinearColor(0, 0, 1, 0.5f)) << "grade 0 mapped";
	EXPECT_EQ(Grades->GetTextColor(-3), FLinearColor(1, 0, 0, 1)) << "A defaults to 1";
	EXPECT_EQ(Grades->GetTextColor(4), FLinearColor(0.5f, 0.5f, 0.5f, 1));
	EXPECT_EQ(Grades->GradeTexture_.FindRef(2).ToString(), FString("/Game/UI/T_Grade2.T_Grade2"));

	EXPECT_EQ(Ranks->GetImageColor(ERankingBase::None), FLinearColor(0.1f, 0.2f, 0.3f, 1)) << "None is a key like any other";
	EXPECT_EQ(Ranks->GetImageColor(ERankingBase::E2nd), FLinearColor(0.4f, 0.5f, 0.6f, 1)) << "a place by number";
	EXPECT_EQ(Ranks->GetImageColor(ERankingBase::E1st), FLinearColor(0, 1, 0, 1)) << "the image default";
	EXPECT_EQ(Ranks->GetTextColor(ERankingBase::E3rd), FLinearColor(2, 0, 0, 1)) << "names ignore case; no clamp";
	EXPECT_EQ(Ranks->GetTextColor(ERankingBase::E1st), White);
	EXPECT_EQ(Ranks->GetRankingImageAsset(ERankingBase::E1st).ToString(), FString("/Game/UI/T_Rank1.T_Rank1"));
	// A path is stored, as the line before shows, but asking for it loads nothing. The caller has
	// to load the image itself.
	EXPECT_EQ(Ranks->GetRankingImageAsset(ERankingBase::E1st).Get(), nullptr) << "a copy, never loaded";
	EXPECT_TRUE(Ranks->GetRankingImageAsset(ERankingBase::E2nd).IsNull()) << "a null path reads as empty";
	EXPECT_TRUE(Ranks->GetRankingImageAsset(ERankingBase::E3rd).IsNull());
}

TEST_F(FColorAssetsTest, BrokenInputIsReportedByPathAndFieldAndItsLookupAnswersWhite)
{
	// The first ten cases load with the broken part dropped; the last four give no grade asset at
	// all: text cut short, an array at the top, an unknown class and the other colour class.
	// Broken colours use zeros, so an entry kept by mistake would answer black, not white. The key
	// 99999999999 is beyond the int32 limit of 2147483647 and must be refused, not wrapped to some
	// other grade.
	struct FCase
	{
		const char* Json;
		const char* Reported; // in the warning beside the asset's path; null: the load fails
		int32 Grade;          // the lookup that must answer white
	} Cases[] = {
		{R"({"Class": "GradeColorAsset", "TextColor_": {"3": "red"}})", "TextColor_[\"3\"]", 3},
		{R"({"Class": "GradeColorAsset", "TextColor_": {"3": {"R": 0, "G": 0}}})", "the colour has no B", 3},
		{R"({"Class": "GradeColorAsset", "TextColor_": {"3": {"R": "0", "G": 0, "B": 0}}})", "R is not a finite number", 3},
		{R"({"Class": "GradeColorAsset", "TextColor_": {"3": {"R": 0, "G": 0, "B": 0, "Alpha": 0}}})", "unknown member \"Alpha\"", 3},
		{R"({"Class": "GradeColorAsset", "TextColor_": {"3x": {"R": 0, "G": 0, "B": 0}}})", "TextColor_[\"3x\"]: the key is not a grade number", 3},
		{R"({"Class": "GradeColorAsset", "TextColor_": {"99999999999": {"R": 0, "G": 0, "B": 0}}})", "not a grade number", 99},
		{R"({"Class": "GradeColorAsset", "TextColor_": [1, 2]})", "field TextColor_: expected an object", 1},
		{R"({"Class": "GradeColorAsset", "DefaultTextColor_": 7})", "field DefaultTextColor_", 5},
		{R"({"Class": "GradeColorAsset", "DefaultTextColour_": {"R": 0, "G": 0, "B": 0}})", "field DefaultTextColour_: no such field", 5},
		{R"({"Class": "GradeColorAsset", "GradeTexture_": {"1": 5}, "TextColor_": {}})", "GradeTexture_[\"1\"]: expected an object path", 1},
		{R"({"Class": "GradeColorAsset", "TextColor_": {"1": )", nullptr, 1},
		{R"([1, 2, 3])", nullptr, 1},
		{R"({"Class": "NoSuchColorAsset"})", nullptr, 1},
		{R"({"Class": "RankingColorAsset"})", nullptr, 1},
	};
	for (const FCase& Case : Cases)
	{
		Write("DDA_Grade.json", Case.Json);
		// A new capture for each case keeps a message of one case from satisfying the check of the
		// next.
		FWarnings Warnings;
		// The load asks for the grade class itself, unlike Load(), so a valid ranking asset at
		// this path counts as a failed load.
		UObject* Loaded = StaticLoadObject(UGradeColorAsset::StaticClass(), FString(GradePath));
		const FString Log = Warnings.Joined();
		EXPECT_TRUE(Log.Contains(TEXT("/Game/Test/DDA_Grade"))) << Case.Json << "\n" << *Log;
		if (Case.Reported)
		{
			ASSERT_NE(Cast<UGradeColorAsset>(Loaded), nullptr) << Case.Json << "\n" << *Log;
			EXPECT_TRUE(Log.Contains(Case.Reported)) << Case.Json << "\n" << *Log;
		}
		else
		{
			EXPECT_EQ(Cast<UGradeColorAsset>(Loaded), nullptr) << Case.Json;
		}
		// In the failing cases Loaded is null, so this also covers a caller that passes on the
		// result of a failed load unchecked.
		EXPECT_EQ(UGradeColorAsset::TextColorOf(Loaded, Case.Grade), White) << Case.Json;
	}

	// A second entry of one place (by name and by number) keeps the first.
	Write("DDA_Ranking.json", R"({"Class": "RankingColorAsset", "TextColor_": {"E1st": {"R": 0, "G": 0, "B": 0}, "1": {"R": 1, "G": 0, "B": 0}, "E4th": {"R": 0, "G": 0, "B": 0}, "9": {"R": 0, "G": 0, "B": 0}}})");
	FWarnings Warnings;
	const URankingColorAsset* Ranks = Cast<URankingColorAsset>(Load(RankingPath));
	ASSERT_NE(Ranks, nullptr);
	// Black comes from the "E1st" entry; red would mean that the later "1" had replaced it.
	EXPECT_EQ(Ranks->GetTextColor(ERankingBase::E1st), FLinearColor(0, 0, 0, 1));
	// Four keys were written and one remains: the duplicate and the two unknown places are left
	// out, each with its own warning, and the asset still loads.
	EXPECT_EQ(Ranks->TextColor_.Num(), 1);
	const FString Log = Warnings.Joined();
	EXPECT_TRUE(Log.Contains(TEXT("TextColor_[\"1\"]: a second entry"))) << *Log;
	EXPECT_TRUE(Log.Contains(TEXT("TextColor_[\"E4th\"]: the key is not a place"))) << *Log;
	EXPECT_TRUE(Log.Contains(TEXT("TextColor_[\"9\"]: the key is not a place"))) << *Log;
}
