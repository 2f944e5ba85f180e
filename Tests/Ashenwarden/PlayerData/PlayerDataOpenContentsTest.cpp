// Content locks on the sample content-control rows: every limit type, the remote switch and its
// cache, the unlock texts with their named arguments, and the lock test the table manager asks.
#include "PlayerDataRowOverride.h"
#include "PlayerDataTestFixture.h"

#include <functional>
#include <optional>

#include "Ashenwarden/Table/ContentsControlTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Platform/RemoteConfig.h"
#include "Engine/Text/Internationalization.h"

namespace
{
	// Checks the content locks against the sample tables: a test writes levels, stages or skill
	// levels straight into the game record, or edits a table row in place, then asks the player
	// data whether a content is open or what its unlock text says. The cases inside one test share
	// that record, so a value written by one case stays until another overwrites it. The player
	// data keeps two things between questions, the remote switch of a row and the memo of lock
	// answers, and the tests about them empty them by hand to compare a fresh answer with a kept
	// one.
	class PlayerDataOpenContentsTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			Tables = UseSampleTables();
			// A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use
			// Tables without a check of their own. TearDown still runs.
			ASSERT_NE(Tables, nullptr);
			// Remote values are set through static calls and outlive a fixture, so a switch left
			// on by an earlier test would close a content here.
			UFirebaseRemoteConfig::Reset();
		}
		void TearDown() override
		{
			UFirebaseRemoteConfig::Reset();
			// The culture belongs to a process-wide singleton: without this, a test that switched
			// to Korean would change the texts the next test reads.
			FInternationalization::Get().ResetForTests();
			PlayerDataTest::TearDown();
		}

	public:
		// Public, because the case lambdas reach these helpers through a reference to this class,
		// and a TEST_F body, being a derived class, may not use protected members that way. The
		// record is returned by reference, so writes land in the player data itself.
		FGameData& Record() { return PlayerData->GetGameData(); }
		void SetLevel(int64 Level) { Record().PlayerInfo_.Money.Level = Level; }
		void SetStage(int32 Stage) { Record().ContentInfo_.OccupationStageID = Stage; }
		void SetSkillLevel(int32 SkillID, int32 Level)
		{
			FSkillInfo& Skill = Record().SkillInfos_.FindOrAdd(SkillID);
			Skill.ID = SkillID;
			Skill.Level = Level;
		}
		const FContentsControlRow* Row(EOpenContent Content, const TCHAR* Sub = TEXT("")) const
		{
			// An empty Sub becomes a default FName, the key of the row for the content as a whole.
			// Callers dereference the result, so they must ask for a content that has such a row.
			return Tables->ContentControl_Find(Content, *Sub ? FName(Sub) : FName());
		}
		FString Text(EOpenContent Content, const TCHAR* Sub = TEXT(""))
		{
			return PlayerData->OpenContents_GetText(Content, FString(Sub)).ToString();
		}

	protected:
		UTableManager* Tables = nullptr;
	};

	struct FLockCase
	{
		const char* Name;
		EOpenContent Content;
		const char* Param;
		// Runs after level and stage are back at their starting values, so a case states only what
		// it changes.
		std::function<void(PlayerDataOpenContentsTest&)> Arrange;
		bool bOpen;
	};
}

TEST_F(PlayerDataOpenContentsTest, EveryLimitTypeDecidesByItsOwnValue)
{
	using T = PlayerDataOpenContentsTest;
	// Sample rows: SkillEnable level 5, Rune stage 501, EnhanceLevel "x10" stage 301 and "x50"
	// stage 1001, EquipAwake AttackPower training 100, Awaken skill 11 level 20, Roulette after
	// Summon (level 10), Content_Treasure after Treasure (stage 2001), EnhanceLevel "" no condition.
	const FLockCase Cases[] = {
		{"no content", EOpenContent::None, "anything", [](T&) {}, true},
		{"content without a row", EOpenContent::Content_DragonRaid, "", [](T& t) { t.SetLevel(1); t.SetStage(101); }, true},
		{"parameter without a row", EOpenContent::SkillEnable, "Nothing", [](T& t) { t.SetLevel(1); }, true},
		{"level below", EOpenContent::SkillEnable, "", [](T& t) { t.SetLevel(4); }, false},
		{"level equal opens", EOpenContent::SkillEnable, "", [](T& t) { t.SetLevel(5); }, true},
		{"stage below", EOpenContent::Rune, "", [](T& t) { t.SetStage(500); }, false},
		{"stage equal", EOpenContent::Rune, "", [](T& t) { t.SetStage(501); }, true},
		{"x10 by the stage", EOpenContent::EnhanceLevel, "x10", [](T& t) { t.SetStage(301); }, true},
		{"x50 below by the stage", EOpenContent::EnhanceLevel, "x50", [](T& t) { t.SetStage(1000); t.SetLevel(5000); }, false},
		{"x50 at the stage", EOpenContent::EnhanceLevel, "x50", [](T& t) { t.SetStage(1001); }, true},
		{"training not by the stage", EOpenContent::EquipAwake, "", [](T& t) { t.SetStage(100000); t.SetLevel(5000); }, false},
		{"no condition", EOpenContent::EnhanceLevel, "", [](T& t) { t.SetLevel(1); t.SetStage(101); }, true},
		{"skill below", EOpenContent::Awaken, "", [](T& t) { t.SetSkillLevel(11, 19); }, false},
		{"skill at", EOpenContent::Awaken, "", [](T& t) { t.SetSkillLevel(11, 20); }, true},
		{"dependency closed", EOpenContent::Roulette, "", [](T& t) { t.SetLevel(9); }, false},
		{"dependency open", EOpenContent::Roulette, "", [](T& t) { t.SetLevel(10); }, true},
		{"dependency on a stage row", EOpenContent::Content_Treasure, "", [](T& t) { t.SetStage(2001); }, true},
	};
	// Thresholds are asked just below and exactly at the limit, which catches a strict comparison:
	// level 4 keeps SkillEnable closed and 5 opens it. Some closed cases also raise an unrelated
	// value far past the limit, to prove that it is not the one read.
	for (const FLockCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Only level and stage are put back. A skill level carries over to later cases, so a case
		// that depends on one must set it itself.
		SetLevel(1);
		SetStage(101);
		Case.Arrange(*this);
		EXPECT_EQ(PlayerData->IsOpenContents(Case.Content, FString(Case.Param)), Case.bOpen);
		// Asked by the parameter's name, the answer is the same.
		const FName Param = *Case.Param ? FName(Case.Param) : FName();
		EXPECT_EQ(PlayerData->IsOpenContents_ByName(Case.Content, Param), Case.bOpen);
	}
}

// The cases separate two outcomes: a condition that names no usable dependency, or has no sub
// value, leaves the content open, while a stat name or skill id that is given but matches nothing
// is still held against the limit and stays closed.
TEST_F(PlayerDataOpenContentsTest, RowsShapedOutsideTheSampleFollowTheirFallbacks)
{
	struct FCase
	{
		const char* Name;
		EContentLimitType Type;
		const char* Sub;
		bool bOpen;
	};
	// Shaped on the Awaken row (limit 20) with skill 11 at level 20 and skill 0 unknown.
	const FCase Cases[] = {
		{"dependency on a content without a row", EContentLimitType::OpenContentType, "Content_DragonRaid", true},
		{"dependency naming nothing", EContentLimitType::OpenContentType, "NoSuchContent", true},
		{"training without a stat", EContentLimitType::EnhanceLevel, "", true},
		{"training of an unknown stat reads stat None", EContentLimitType::EnhanceLevel, "NoSuchStat", false},
		{"skill id with a point", EContentLimitType::SkillLevel, "11.0", true},
		{"skill id that is no number", EContentLimitType::SkillLevel, "eleven", false},
		{"skill id out of range", EContentLimitType::SkillLevel, "99999999999999999999", false},
		{"skill without an id", EContentLimitType::SkillLevel, "", true},
		{"no condition", EContentLimitType::None, "", true},
		{"unknown condition", EContentLimitType(200), "", true},
	};
	// Level 20 meets the limit exactly, so "11.0" opens the content only if it is read as skill
	// 11.
	SetSkillLevel(11, 20);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Scoped to the loop body, so the row is restored before the next case shapes it again.
		TScopedRowOverride<FContentsControlRow> Awaken(Row(EOpenContent::Awaken));
		Awaken->ContentLimitType = Case.Type;
		Awaken->ContentLimitType_Sub = Case.Sub;
		EXPECT_EQ(PlayerData->IsOpenContents(EOpenContent::Awaken, FString()), Case.bOpen);
	}
}

TEST_F(PlayerDataOpenContentsTest, IntegerParameterIsASubCategoryName)
{
	// Level 1 is below the 5 SkillEnable needs, so the content as a whole is closed and an open
	// answer for 0 can only come from a different lookup.
	SetLevel(1);
	EXPECT_FALSE(PlayerData->IsOpenContents(EOpenContent::SkillEnable, FString()));
	// "0" names a sub-category the content has no row for, not the content as a whole.
	EXPECT_TRUE(PlayerData->IsOpenContents(EOpenContent::SkillEnable, 0));
	EXPECT_EQ(PlayerData->OpenContents_GetText(EOpenContent::SkillEnable, 0).ToString(), FString());
}

TEST_F(PlayerDataOpenContentsTest, RemoteSwitchKeepsTheContentClosedAndIsReadOncePerRow)
{
	const int32 PvpRow = Row(EOpenContent::Content_PVP)->ID;
	// Level 50 is past the row's limit of 40, so the level alone would open the content and a
	// closed answer has to come from the switch.
	SetLevel(50);
	UFirebaseRemoteConfig::SetRemoteValue(TEXT("Contents_NotOpen_PVP"), TEXT("true"));
	EXPECT_FALSE(PlayerData->IsOpenContents(EOpenContent::Content_PVP, FString()));
	// The entry is looked up first because indexing a map with a missing key is a hard failure,
	// not a test failure.
	ASSERT_NE(PlayerData->OpenContents_RemoteSwitch_.Find(PvpRow), nullptr);
	EXPECT_TRUE(PlayerData->OpenContents_RemoteSwitch_[PvpRow]);

	// A change of the remote value waits for the next run.
	UFirebaseRemoteConfig::SetRemoteValue(TEXT("Contents_NotOpen_PVP"), TEXT("false"));
	EXPECT_FALSE(PlayerData->IsOpenContents(EOpenContent::Content_PVP, FString()));
	// Rows without a switch are not cached.
	EXPECT_TRUE(PlayerData->IsOpenContents(EOpenContent::SkillEnable, FString()));
	EXPECT_EQ(PlayerData->OpenContents_RemoteSwitch_.Num(), 1);

	// A fresh manager reads the switch off: the limit decides, the equal level included.
	PlayerData->OpenContents_RemoteSwitch_.Empty();
	// Only the switch cache was emptied, not the memo, so the answers below must also not come
	// from what was kept while the switch was on.
	SetLevel(39);
	EXPECT_FALSE(PlayerData->IsOpenContents(EOpenContent::Content_PVP, FString()));
	// A switch that reads off is cached too, as false.
	EXPECT_FALSE(PlayerData->OpenContents_RemoteSwitch_[PvpRow]);
	SetLevel(40);
	EXPECT_TRUE(PlayerData->IsOpenContents(EOpenContent::Content_PVP, FString()));
}

TEST_F(PlayerDataOpenContentsTest, KeptAnswersFollowEveryWriteTheyRead)
{
	// Whole contents of every limit type; after each write the answers asked (from what is kept)
	// equal the answers worked out again with nothing kept, and the write changes some answer.
	const EOpenContent Contents[] = {EOpenContent::SkillEnable, EOpenContent::Summon, EOpenContent::Roulette,
		EOpenContent::Rune, EOpenContent::Content_Raid, EOpenContent::Content_Treasure, EOpenContent::Making,
		EOpenContent::Awaken, EOpenContent::EquipAwake, EOpenContent::Content_PVP, EOpenContent::EnhanceLevel,
		EOpenContent::Content_DragonRaid};
	// Asks in a fixed order, so two answer lists can be compared entry by entry.
	const auto Ask = [&]
	{
		TArray<bool> Answers;
		for (EOpenContent Content : Contents)
		{
			Answers.Add(PlayerData->IsOpenContents(Content, FString()));
		}
		return Answers;
	};
	const int32 PvpRow = Row(EOpenContent::Content_PVP)->ID;
	// Optional, so that one write can begin the row edit and a later one end it. If the test
	// leaves early, its destructor still restores the row.
	std::optional<TScopedRowOverride<FContentsControlRow>> Edited;
	using T = PlayerDataOpenContentsTest;
	struct FWrite
	{
		const char* Name;
		std::function<void(T&)> Write;
	};
	// The writes build on each other and their order matters. With level 10, raising SkillEnable's
	// limit to 20 closes it; reading that 20 as a stage opens it again at stage 2001. Putting the
	// row back would then change no answer, so that write also drops the stage to 101, which
	// closes the stage rows.
	const FWrite Writes[] = {
		{"level reaches a level row and a row that depends on one", [](T& t) { t.SetLevel(10); }},
		{"stage reaches stage rows", [](T& t) { t.SetStage(501); }},
		{"stage reaches a row that depends on a stage row", [](T& t) { t.SetStage(2001); }},
		{"row limit edited in place", [&](T& t) { Edited.emplace(t.Row(EOpenContent::SkillEnable)); (*Edited)->LimitValue = 20; }},
		{"row limit type edited in place", [&](T&) { (*Edited)->ContentLimitType = EContentLimitType::OccupationStageID; }},
		{"row put back", [&](T& t) { t.SetStage(101); Edited.reset(); }},
		{"skill level", [](T& t) { t.SetSkillLevel(11, 20); }},
		{"enhance level", [](T& t)
			{
				TArray<int32>& Levels = t.Record().StatLevelInfo_.EnhanceLevel_;
				// The enum value is the index and the array may be shorter than it needs. Taking
				// the larger size never cuts off levels already there.
				Levels.SetNum(FMath::Max(Levels.Num(), int32(EEnhanceLevel::AttackPower) + 1));
				Levels[int32(EEnhanceLevel::AttackPower)] = 100;
			}},
		{"level reaches a row behind a remote switch", [](T& t) { t.SetLevel(50); }},
		{"remote switch kept closed", [&](T&) { PlayerData->OpenContents_RemoteSwitch_.Add(PvpRow, true); }},
		{"remote switch kept open", [&](T&) { PlayerData->OpenContents_RemoteSwitch_.Add(PvpRow, false); }},
	};
	SetLevel(1);
	SetStage(101);
	TArray<bool> Before = Ask();
	for (const FWrite& W : Writes)
	{
		SCOPED_TRACE(W.Name);
		W.Write(*this);
		// Must be asked before the memo is reset; afterwards both lists would be worked out afresh
		// and the comparison would prove nothing.
		const TArray<bool> Kept = Ask();
		PlayerData->OpenContents_Memo_.Reset();
		const TArray<bool> Full = Ask();
		EXPECT_EQ(Kept, Full);
		// Guards the case itself: a write that changes no answer could not show a stale one.
		EXPECT_NE(Full, Before);
		Before = Full;
	}
}

TEST_F(PlayerDataOpenContentsTest, UnlockTextsFillTheirNamedArguments)
{
	struct FCase
	{
		const char* Name;
		EOpenContent Content;
		const TCHAR* Sub;
		const char* Text;
	};
	const FCase Cases[] = {
		{"level", EOpenContent::SkillEnable, TEXT(""), "Opens at level 5"},
		{"stage", EOpenContent::Rune, TEXT(""), "Opens after stage 5-1"},
		{"training", EOpenContent::EquipAwake, TEXT(""), "Opens at Attack Lv.100"},
		{"skill", EOpenContent::Awaken, TEXT(""), "Opens at Basic Attack Lv.20"},
		{"dependency gives its content's text", EOpenContent::Roulette, TEXT(""), "Opens at level 10"},
		{"override key with the level argument", EOpenContent::Chatting, TEXT(""), "Chat opens at level 10"},
		{"no condition", EOpenContent::EnhanceLevel, TEXT(""), ""},
		{"no row", EOpenContent::Content_DragonRaid, TEXT(""), ""},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(Text(Case.Content, Case.Sub), FString(Case.Text));
	}
	// A null row gives an empty text.
	EXPECT_TRUE(PlayerData->OpenContents_GetText(nullptr).IsEmpty());

	// Comes after the English cases because the culture stays switched. Both contents were already
	// asked in English, so a text kept from then would fail here.
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("ko")));
	EXPECT_EQ(Text(EOpenContent::SkillEnable), FString("레벨 5 달성 시 개방"));
	EXPECT_EQ(Text(EOpenContent::Rune), FString("스테이지 5-1 클리어 시 개방"));
}

TEST_F(PlayerDataOpenContentsTest, StageTextSplitsChapterAndStepAndSkipsAnEmptyStage)
{
	TScopedRowOverride<FContentsControlRow> Rune(Row(EOpenContent::Rune));
	// 10315 is 103 x 100 + 15: a three-digit chapter shows that the step is the last two digits,
	// whatever the length of the rest.
	Rune->LimitValue = 10315;
	EXPECT_EQ(Text(EOpenContent::Rune), FString("Opens after stage 103-15"));
	// Without a stage no argument is given: the format stands as written.
	Rune->LimitValue = 0;
	EXPECT_EQ(Text(EOpenContent::Rune), FString("Opens after stage {StageName}"));
	// A dependency naming nothing has no text.
	Rune->ContentLimitType = EContentLimitType::OpenContentType;
	Rune->ContentLimitType_Sub = TEXT("NoSuchContent");
	EXPECT_EQ(Text(EOpenContent::Rune), FString());
}

TEST_F(PlayerDataOpenContentsTest, GeneratedStagesGiveOnlyTheEquipmentTheClientOpened)
{
	// The client instance installs its test when it is initialised (here the tables came first).
	PlayerData->Init(false);
	// Gloves open at stage 3001, belts at 5001.
	SetStage(3001);
	// Asked for only after the player's stage is set, so the equipment locks are judged at 3001.
	// For the glove, (40 - 3) / 8 gives 4 whole steps past the first one, hence the fifth.
	const FStageRow* Stage = Tables->StageTable_FindOrAdd(4017);
	ASSERT_NE(Stage, nullptr);
	// Chapter 40, eight chapters a step from chapter 3: the fifth glove; no belt yet.
	EXPECT_EQ(Stage->Reward_GloveItemID, 12005);
	EXPECT_EQ(Stage->Reward_BeltItemID, 0);
}
