// Power saving: what switching it on and off asks of the engine, the totals of the screen, the
// automatic switch-on of the tick and the touches that hold it back; the auto-content switches in
// the option save; the advancement level.
#include "PlayerDataTestFixture.h"

#include <functional>

#include "Support/TempDir.h"
#include "Ashenwarden/Control/Input/PreInputProcessor.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineSettings.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	// Keeps each pause request in call order, so a test can compare the whole sequence and would
	// notice a doubled or missing request, not just a wrong final state.
	class FRecordingGameServices : public IQVGameServices
	{
	public:
		TArray<bool> MusicPaused;
		// Starts true because the tick opens the screen only during a story battle; the table of
		// conditions sets it to false to check that.
		bool bStoryBattle = true;
		void BGM_SetPaused(bool bPaused) override { MusicPaused.Add(bPaused); }
		bool IsStoryBattle() const override { return bStoryBattle; }
	};

	// Counts the requests to open the screen but switches nothing on. The mode therefore stays off
	// until a test calls SetPowerSavingMode itself, and further ticks can ask again.
	class FRecordingUIServices : public IQVUIServices
	{
	public:
		int32 Opened = 0;
		void MainMenu_OpenPowerSavingMode() override { ++Opened; }
	};

	// Adds a real option manager, a temporary save directory and the two recording services to the
	// base fixture. The services are members, so they are installed before SetUp runs and stay
	// installed through TearDown.
	class PlayerDataPowerSavingTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		// The base goes first, since the collection and the client used below come from it. The
		// save directory is redirected before any option can be saved, so the saves of a test land
		// in the temporary directory.
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			SavedDir = AwTest::MakeTempDir("aw_powersaving");
			FPaths::SetProjectSavedDir(FString(SavedDir.string()));
			FEngineSettings::Reset();
			// The log is shared by the whole process; clearing it lets a test count exactly the
			// events it caused itself.
			FEngineEventLog::Get().Clear();
			Options = NewObject<UOptionManager>();
			Options->Initialize(Collection);
			Client->bInitUIData = true;
		}
		// Releases the options before the base fixture goes down, then puts back what is global.
		// World rendering needs it because some tests end with the mode still on. The paths are
		// reset before the directory they point to is removed.
		void TearDown() override
		{
			Options->Deinitialize();
			Options->MarkAsGarbage();
			UGameplayStatics::SetEnableWorldRendering(nullptr, true);
			FEngineSettings::Reset();
			PlayerDataTest::TearDown();
			FPaths::ResetRoots();
			AwTest::RemoveTempDir(SavedDir);
		}

		// Narrows the big total to 64 bits so that it compares with plain numbers; fit only for
		// the small amounts these tests add.
		int64 Money(EMoneyKind Kind)
		{
			FBigInteger Total;
			PlayerData->PowerSavingMode_GetMoney(Kind, Total);
			return QVUnitCount(Total).ToInt64();
		}

		std::filesystem::path SavedDir;
		UOptionManager* Options = nullptr;
		FRecordingGameServices Game;
		FRecordingUIServices UI;
		// Both installers hold on to the recorders above, so they must be declared after them:
		// members are destroyed in reverse order, and the services are uninstalled while the
		// recorders still exist.
		TScopedQVServices<IQVGameServices> InstalledGame{Game};
		TScopedQVServices<IQVUIServices> InstalledUI{UI};
	};
}

TEST_F(PlayerDataPowerSavingTest, OnCapsTheFrameRateHidesTheWorldAndPausesTheMusic)
{
	// Any value other than the saving cap of 15 would do; with 15 the last frame rate check could
	// not tell a restored option from a cap left behind.
	Options->OptionData_.FPS = 60;
	const FDateTime Now(2024, 5, 6, 7, 8, 9);
	// The clock is fixed for the switch-on alone, so the start time can be compared exactly, and
	// the override is taken away straight after the call.
	FDateTime::SetUtcNowFunction([Now] { return Now; });
	PlayerData->SetPowerSavingMode(true);
	FDateTime::SetUtcNowFunction(nullptr);
	EXPECT_TRUE(PlayerData->IsPowerSavingMode());
	EXPECT_FLOAT_EQ(FEngineSettings::GetMaxFPS(), 15.0f);
	EXPECT_FALSE(UGameplayStatics::IsWorldRenderingEnabled());
	EXPECT_EQ(Game.MusicPaused, TArray<bool>({true}));
	EXPECT_EQ(PlayerData->PowerSavingMode_GetStartTime(), Now);

	PlayerData->SetPowerSavingMode(false);
	EXPECT_FALSE(PlayerData->IsPowerSavingMode());
	EXPECT_TRUE(UGameplayStatics::IsWorldRenderingEnabled());
	EXPECT_EQ(Game.MusicPaused, TArray<bool>({true, false}));
	// The options' own cap comes back with them.
	EXPECT_FLOAT_EQ(FEngineSettings::GetMaxFPS(), 60.0f);
	// One event per switch: a second request to hide or show the world would make the count 3 even
	// though the final state was right.
	const TArray<FEngineEvent> Rendering = FEngineEventLog::Get().GetEvents(TEXT("Viewport.WorldRendering"));
	ASSERT_EQ(Rendering.Num(), 2);
	EXPECT_EQ(Rendering[0].Subject, FString("Off"));
	EXPECT_EQ(Rendering[1].Subject, FString("On"));
}

TEST_F(PlayerDataPowerSavingTest, TotalsGatherOnlyWhileOnAndEmptyAtEachSwitchOn)
{
	// While the mode is off both calls refuse with false, and the death, which has no return
	// value, is simply dropped.
	EXPECT_FALSE(PlayerData->PowerSavingMode_AddItem(6002, 500));
	EXPECT_FALSE(PlayerData->PowerSavingMode_AddMoney(EMoneyKind::GOLD, FBigInteger(5)));
	PlayerData->PowerSavingMode_AddDeath();
	EXPECT_EQ(Money(EMoneyKind::GOLD), 0);
	EXPECT_EQ(PlayerData->PowerSavingMode_GetDeath(), 0);

	PlayerData->SetPowerSavingMode(true);
	struct FCase
	{
		int32 ItemID;
		EMoneyKind Kind;
	};
	// Each of these ids stands for a kind of money, so its count goes to that kind's total and not
	// to the item map.
	const FCase MoneyItems[] = {{6002, EMoneyKind::GOLD}, {6003, EMoneyKind::ABRASIVE}, {6020, EMoneyKind::GROWTH_STONE},
		{6028, EMoneyKind::AWAKENING_STONE}, {6030, EMoneyKind::EXPERIENCE_POINT}};
	for (const FCase& Case : MoneyItems)
	{
		EXPECT_TRUE(PlayerData->PowerSavingMode_AddItem(Case.ItemID, 500));
		// Adding zero still answers true and leaves the total at 500: the result says that the
		// mode took the call, not that a total changed.
		EXPECT_TRUE(PlayerData->PowerSavingMode_AddItem(Case.ItemID, 0));
		EXPECT_EQ(Money(Case.Kind), 500) << Case.ItemID;
	}
	// Money added directly joins the total fed by item 6002: 500 + 0 + 25 = 525.
	EXPECT_TRUE(PlayerData->PowerSavingMode_AddMoney(EMoneyKind::GOLD, FBigInteger(25)));
	EXPECT_EQ(Money(EMoneyKind::GOLD), 525);
	EXPECT_TRUE(PlayerData->PowerSavingMode_AddItem(1002, 3));
	EXPECT_TRUE(PlayerData->PowerSavingMode_AddItem(1002, 4));
	// 2^40 does not fit the 32-bit count of the item map, so it is held at MAX_int32, and the 5
	// added next must not wrap it to a negative number.
	EXPECT_TRUE(PlayerData->PowerSavingMode_AddItem(7001, int64(1) << 40));
	EXPECT_TRUE(PlayerData->PowerSavingMode_AddItem(7001, 5));
	EXPECT_EQ(PlayerData->PowerSavingMode_GetItem().FindRef(1002), 7);
	EXPECT_EQ(PlayerData->PowerSavingMode_GetItem().FindRef(7001), MAX_int32);
	// A money item must not show up in the item map as well, or the screen would list it twice.
	EXPECT_EQ(PlayerData->PowerSavingMode_GetItem().Find(6002), nullptr);
	PlayerData->PowerSavingMode_AddDeath();
	PlayerData->PowerSavingMode_AddDeath();
	EXPECT_EQ(PlayerData->PowerSavingMode_GetDeath(), 2);

	// Letting the unlock slider go switches it on again: the totals start over.
	PlayerData->SetPowerSavingMode(true);
	EXPECT_EQ(Money(EMoneyKind::GOLD), 0);
	EXPECT_EQ(PlayerData->PowerSavingMode_GetItem().Num(), 0);
	EXPECT_EQ(PlayerData->PowerSavingMode_GetDeath(), 0);
}

TEST_F(PlayerDataPowerSavingTest, TheTickOpensTheScreenAfterTheIdleThreshold)
{
	// Each tick adds its seconds to the idle time. 3 stays below 5, while 3 + 2 meets it exactly,
	// so reaching the threshold is enough. Both steps are exact in binary and the sum carries no
	// rounding error.
	PlayerData->SetPowerSavingModeCheckTime(5.0);
	PlayerData->Process(3.0f, false);
	EXPECT_EQ(UI.Opened, 0);
	PlayerData->Process(2.0f, false);
	EXPECT_EQ(UI.Opened, 1);
	// Asked again every frame until the mode is on.
	PlayerData->Process(0.1f, false);
	EXPECT_EQ(UI.Opened, 2);
	// A touch, down or up, starts the idle time again.
	PlayerData->SetTouchEventOn(false);
	// 4 seconds lie below the threshold only because the touch cleared the 5.1 already counted;
	// otherwise this tick would open the screen a third time.
	PlayerData->Process(4.0f, false);
	EXPECT_EQ(UI.Opened, 2);

	// While the mode is on nothing is counted and touches leave the idle time.
	PlayerData->SetPowerSavingMode(true);
	// Read after the switch, so the comparison holds whatever the switch itself does to the idle
	// time. The 10 seconds that follow are twice the threshold and would show up at once if they
	// were counted.
	const double Idle = PlayerData->GetPowerSavingIdleTime();
	PlayerData->Process(10.0f, false);
	PlayerData->SetTouchEventOn(true);
	EXPECT_EQ(PlayerData->GetPowerSavingIdleTime(), Idle);
	EXPECT_EQ(UI.Opened, 2);
}

TEST_F(PlayerDataPowerSavingTest, TheTickStaysOffUnlessEveryConditionHolds)
{
	// Each case breaks one condition and keeps the others fulfilled, so a failure points at the
	// condition named in the trace.
	struct FCase
	{
		const char* Name;
		double Threshold;
		bool bOption;
		bool bStoryBattle;
		bool bInitUIData;
	};
	// 30 idle seconds are far beyond thresholds of 0 and 1, yet the screen stays shut: such a
	// value turns the automatic switch-on off instead of making it immediate.
	const FCase Cases[] = {
		{"threshold at its start", 0.0, true, true, true},
		{"threshold of one second", 1.0, true, true, true},
		{"option off", 5.0, false, true, true},
		{"not in a story stage", 5.0, true, false, true},
		{"screens not initialised", 5.0, true, true, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UI.Opened = 0;
		// The cases share one player data object. The touch clears the idle seconds of the case
		// before, so each one starts counting from zero.
		PlayerData->SetTouchEventOn(true);
		PlayerData->SetPowerSavingModeCheckTime(Case.Threshold);
		Options->OptionData_.IsAutoPowerSavingMode = Case.bOption;
		Game.bStoryBattle = Case.bStoryBattle;
		Client->bInitUIData = Case.bInitUIData;
		PlayerData->Process(30.0f, false);
		EXPECT_EQ(UI.Opened, 0);
	}
}

TEST_F(PlayerDataPowerSavingTest, TouchesReachThePlayerDataThroughTheInputPreProcessor)
{
	// High enough that the short ticks below never ask for the screen; only the idle time matters
	// here.
	PlayerData->SetPowerSavingModeCheckTime(100.0);
	PlayerData->Process(3.0f, false);
	ASSERT_GT(PlayerData->GetPowerSavingIdleTime(), 0.0);
	// The processor is handed no player data, so the test also covers that it finds the running
	// one by itself.
	FPreInputProcessor Input;
	Input.HandleMouseButtonDownEvent(FSlateApplication::Get(), FPointerEvent());
	EXPECT_EQ(PlayerData->GetPowerSavingIdleTime(), 0.0);
	// Makes the idle time nonzero again; without it the check after the button release would pass
	// on the reset done by the press.
	PlayerData->Process(3.0f, false);
	Input.HandleMouseButtonUpEvent(FSlateApplication::Get(), FPointerEvent());
	EXPECT_EQ(PlayerData->GetPowerSavingIdleTime(), 0.0);
}

TEST_F(PlayerDataPowerSavingTest, AutoContentSwitchesAreSavedWithTheOptions)
{
	using M = UQVPlayerDataManager;
	// Ties a setter and a getter to the option field behind them. The member pointer lets one loop
	// read the same field from the live options and from a loaded save.
	struct FCase
	{
		std::function<void(M&, bool)> Set;
		std::function<bool(const M&)> Is;
		int32 FContentsOptions::*Field;
	};
	const FCase Cases[] = {
		{[](M& P, bool b) { P.SetAutoOccupation(b); }, [](const M& P) { return P.IsAutoOccupation(); }, &FContentsOptions::AutoOccupation},
		{[](M& P, bool b) { P.SetAutoSubjugation(b); }, [](const M& P) { return P.IsAutoSubjugation(); }, &FContentsOptions::AutoSubjugation},
		{[](M& P, bool b) { P.SetAutoPvp(b); }, [](const M& P) { return P.IsAutoPvp(); }, &FContentsOptions::AutoPvp},
		{[](M& P, bool b) { P.SetAutoAdvancement(b); }, [](const M& P) { return P.IsAutoAdvancement(); }, &FContentsOptions::AutoAdvancement},
		{[](M& P, bool b) { P.SetAutoAwaken(b); }, [](const M& P) { return P.IsAutoAwaken(); }, &FContentsOptions::AutoAwaken},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Case.Is(*PlayerData));
		Case.Set(*PlayerData, false);
		EXPECT_FALSE(Case.Is(*PlayerData));
		// Loads the slot anew instead of looking at the live options, which proves that the setter
		// wrote the save at once.
		const USaveOptionData* Saved = Cast<USaveOptionData>(UGameplayStatics::LoadGameFromSlot(USaveOptionData::GetSlotName(), 0));
		ASSERT_NE(Saved, nullptr);
		EXPECT_EQ(Saved->ContentsOptionData_.*Case.Field, 0);
		Case.Set(*PlayerData, true);
		EXPECT_EQ(Options->ContentsOptionData_.*Case.Field, 1);
	}
	// Five switches set twice each make 10 saves: one per set, none for reading a switch or for
	// initialising the manager.
	EXPECT_EQ(Options->GetSaveCount(), 10);

	// Without the option manager nothing is stored and every switch reads off.
	Options->Deinitialize();
	// A set without the manager must not be remembered in the player data either, so the switch
	// reads off although true was just passed.
	PlayerData->SetAutoPvp(true);
	EXPECT_FALSE(PlayerData->IsAutoPvp());
	// Brings the manager back so that the Deinitialize in TearDown meets an initialised one.
	Options->Initialize(Collection);
}

TEST_F(PlayerDataPowerSavingTest, AdvancementLevelAndItsFactor)
{
	UTableManager* Tables = UseSampleTables();
	ASSERT_NE(Tables, nullptr);
	EXPECT_EQ(PlayerData->Advancement_GetLevel(), 1);
	// Returns the level after the addition, 1 + 2 = 3, and the factor is then read from the table
	// row of level 3.
	EXPECT_EQ(PlayerData->Advancement_AdLevel(2), 3);
	const FAdvancementInfoRow* Row = Tables->AdvancementsInfo_Find(3);
	ASSERT_NE(Row, nullptr);
	EXPECT_EQ(PlayerData->Advancement_GetPercent(), double(Row->Value));
	// No row exists for this level. The level is stored as given, not clamped to the table, and
	// the factor falls back to 1.0, which changes nothing when multiplied.
	PlayerData->Advancement_SetLevel(100000);
	EXPECT_EQ(PlayerData->GetGameData().ContentInfo_.AdvancementLevel, 100000);
	EXPECT_EQ(PlayerData->Advancement_GetPercent(), 1.0);
	// One more level would overflow 32 bits; the addition stops at the maximum instead of turning
	// negative.
	PlayerData->Advancement_SetLevel(MAX_int32);
	EXPECT_EQ(PlayerData->Advancement_AdLevel(1), MAX_int32);
}
