// The content set-up popup: the choice is kept per kind of content, OK stores it and sends the
// dungeon-enter request once, Cancel and Back drop it, and the opener's callback of the outcome runs
// once when the popup has shrunk away.
#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"
#include "Support/QVGameTestHarness.h"

namespace
{
	class FBossSkillSetTest : public FPopupTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			CopyContent("UI/MainMenu/Common/Message/WL_BossSkillSet.json");
			CopyContent("UI/MainMenu/Reinforce/WS_SkillHotKeySlot.json");
			CopyContent("Tavik/Table/jsons/Stages.json");
			FPopupTest::SetUp();
		}

		UWL_BossSkillSet* Open(int32 StageID)
		{
			UWL_BossSkillSet* Popup = Cast<UWL_BossSkillSet>(UI()->MakeDefaultWidget(UWL_BossSkillSet::ResourcePath, nullptr, 0));
			if (Popup)
			{
				Popup->SetStageID(StageID);
			}
			return Popup;
		}

		static FString Choice(const FContentSetting& Setting)
		{
			return FString::Printf("%d,%d,%d", Setting.SkillEquipIndex, Setting.SkillAddAbilityIndex, Setting.AdvancementAddAbilityIndex);
		}

		UQVPlayerDataManager* PlayerData() const { return UQVPlayerDataManager::Get(); }
	};
}

// The title names the kind of content, and the kind decides the key the choice is kept under.
TEST_F(FBossSkillSetTest, TheTitleAndTheKeyFollowTheStageKind)
{
	const struct
	{
		int32 StageID;
		const char* Title;
		int32 TypeIndex;
	} Cases[] = {
		{100101, "Raid", 1},
		{500001, "Defence", 2},
		{400000, "Gold Dungeon", 3},
		{200000, "World Boss", 4},
		{300000, "Arena", 5},
		{600000, "Advancement", 6},
		{800001, "Awakening", 8},
		{101, "Story", 0},
		{987654, "", 0},
	};
	for (const auto& Case : Cases)
	{
		UWL_BossSkillSet* Popup = Open(Case.StageID);
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(Popup->txt_Title->GetText().ToString(), FString(Case.Title)) << Case.StageID;
		EXPECT_EQ(Popup->StageTypeIndex_, Case.TypeIndex) << Case.StageID;
		Popup->Close(true);
	}
}

// OK stores the choice for the kind and sends 2700 with it; the next raid opens on it, a gold stage
// on its own; Cancel after changes drops them.
TEST_F(FBossSkillSetTest, OkStoresTheChoiceForItsKindAndSendsTheEntry)
{
	UQVTestRecordingProxy* Proxy = Harness.GetProxy();
	ASSERT_NE(Proxy, nullptr);
	int32 Oks = 0;
	int32 Cancels = 0;
	UWL_BossSkillSet* Raid = Open(100101);
	ASSERT_NE(Raid, nullptr);
	Raid->SetEvent(FSimpleDelegate::CreateLambda([&Oks] { ++Oks; }), FSimpleDelegate::CreateLambda([&Cancels] { ++Cancels; }));
	EXPECT_EQ(Choice(Raid->ContentSetting_), FString("0,0,0")) << "never confirmed: all 0";
	Raid->OnImageClick2(FGeometry(), FPointerEvent());
	Raid->OnSkillAddAbilityBtnClicked(1);
	Raid->OnAdvancementAddAbilityBtnClicked(2);
	EXPECT_EQ(Raid->img_Tab2->ColorAndOpacity, FLinearColor(1.f, 0.f, 0.f, 1.f));
	EXPECT_EQ(Raid->img_Tab0->ColorAndOpacity, FLinearColor(0.5f, 0.5f, 0.5f, 1.f));
	EXPECT_EQ(Choice(PlayerData()->GetContentSetting(1)), FString("0,0,0")) << "nothing stored while choosing";

	const int32 SentBefore = Proxy->Sent.Num();
	Harness.AdvanceSeconds(0.3); // the window has grown: the finger finds OK
	EXPECT_EQ(Tap(Raid->ws_BtnTypeA_Ok->btn_Button), "released and clicked");
	Raid->ButtonOk_Clicked(0);
	Harness.RunFrames(1);
	EXPECT_EQ(Proxy->CountSent(2700), 1) << "a second OK while leaving is ignored";
	ASSERT_GT(Proxy->Sent.Num(), SentBefore);
	const FString Body = Proxy->SentJson[Proxy->Sent.IndexOfByKey(2700)];
	EXPECT_TRUE(Body.Contains("\"type\": 1")) << *Body;
	EXPECT_TRUE(Body.Contains("\"id\": 100101")) << *Body;
	EXPECT_TRUE(Body.Contains("\"content_setting\": \"2,1,2\"")) << *Body;
	EXPECT_EQ(Choice(PlayerData()->GetContentSetting(1)), FString("2,1,2"));
	EXPECT_EQ(Oks, 0) << "the callback waits for the shrink";
	Harness.AdvanceSeconds(0.3);
	EXPECT_EQ(Oks, 1);
	EXPECT_EQ(Cancels, 0);
	EXPECT_FALSE(Raid->IsInViewport());

	UWL_BossSkillSet* OtherRaid = Open(100102);
	ASSERT_NE(OtherRaid, nullptr);
	EXPECT_NE(OtherRaid, Raid);
	EXPECT_EQ(Choice(OtherRaid->ContentSetting_), FString("2,1,2")) << "all raids share one choice";
	OtherRaid->OnImageClick3(FGeometry(), FPointerEvent());
	OtherRaid->OnSkillAddAbilityBtnClicked(0);
	OtherRaid->ButtonCancel_Clicked(0);
	Harness.AdvanceSeconds(0.3);
	EXPECT_EQ(Choice(PlayerData()->GetContentSetting(1)), FString("2,1,2")) << "cancel stores nothing";
	EXPECT_EQ(Proxy->CountSent(2700), 1);

	UWL_BossSkillSet* Gold = Open(400000);
	ASSERT_NE(Gold, nullptr);
	EXPECT_EQ(Choice(Gold->ContentSetting_), FString("0,0,0"));
	Gold->Close(true);
	UWL_BossSkillSet* Again = Open(100101);
	ASSERT_NE(Again, nullptr);
	EXPECT_EQ(Choice(Again->ContentSetting_), FString("2,1,2"));
}

// The selected tab only clicks; a new tab leaves the stat lines, a new group leaves the slots.
TEST_F(FBossSkillSetTest, PressesChangeOnlyWhatTheyChoose)
{
	UWL_BossSkillSet* Popup = Open(100101);
	ASSERT_NE(Popup, nullptr);
	FAudioRecorder::Get().Reset();
	EXPECT_TRUE(Popup->OnImageClick0(FGeometry(), FPointerEvent()).IsEventHandled());
	EXPECT_EQ(CountSounds("UI_BtnClick"), 1);
	EXPECT_EQ(Popup->ContentSetting_.SkillEquipIndex, 0);

	Popup->TextHP->SetText(FText::FromString("marker"));
	Popup->OnImageClick1(FGeometry(), FPointerEvent());
	EXPECT_EQ(Popup->ContentSetting_.SkillEquipIndex, 1);
	EXPECT_EQ(Popup->TextHP->GetText().ToString(), FString("marker")) << "the stat lines stay";
	EXPECT_EQ(Popup->GetShownSkills().Num(), UWL_BossSkillSet::SlotCount);

	Popup->OnSkillAddAbilityBtnClicked(0);
	EXPECT_EQ(Popup->TextHP->GetText().ToString(), FString("marker")) << "the chosen group again does nothing";
	Popup->OnSkillAddAbilityBtnClicked(2);
	EXPECT_EQ(Popup->TextHP->GetText().ToString(), FString("0.0%"));
	EXPECT_EQ(Popup->ContentSetting_.SkillEquipIndex, 1) << "the slots' group stays";
}

// Closing from outside before any answer runs the cancel callback; once an answer started the
// closing, a further exit does nothing and the popup closes once.
TEST_F(FBossSkillSetTest, AnExitFromOutsideCountsAsCancel)
{
	int32 Oks = 0;
	int32 Cancels = 0;
	UWL_BossSkillSet* Popup = Open(400000);
	ASSERT_NE(Popup, nullptr);
	Popup->SetEvent(FSimpleDelegate::CreateLambda([&Oks] { ++Oks; }), FSimpleDelegate::CreateLambda([&Cancels] { ++Cancels; }));
	Popup->Exit();
	Popup->Exit();
	Harness.AdvanceSeconds(0.3);
	EXPECT_EQ(Cancels, 1);
	EXPECT_EQ(Oks, 0);
	EXPECT_EQ(CountSounds("UI_Close"), 1);
	EXPECT_EQ(Harness.GetProxy()->CountSent(2700), 0);
}

// One decimal and a percent sign, rounded as printf rounds.
TEST(BossSkillSetStatLine, OneDecimalAndAPercentSign)
{
	const struct
	{
		float Value;
		const char* Shown;
	} Cases[] = {{0.01f, "0.0%"}, {0.0099f, "0.0%"}, {12.34f, "12.3%"}, {7.5f, "7.5%"}, {0.f, "0.0%"}, {0.05f, "0.1%"}};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(UWL_BossSkillSet::FormatStat(Case.Value), FString(Case.Shown)) << Case.Value;
	}
}

// The eight slots are skill hot-key slots showing the chosen group's first eight skills (the ninth
// is not shown); a press on them does nothing.
TEST_F(FBossSkillSetTest, TheSlotsShowTheChosenGroup)
{
	FEquipInfo& Equip = PlayerData()->GetGameData().EquipInfo_;
	Equip.ActiveSkillSlot1_ = {201, 0, 0, 0, 0, 0, 0, 202, 11};
	Equip.ActiveSkillSlot3_ = {203, 202, 0, 0, 0, 0, 0, 0, 11};
	UWL_BossSkillSet* Popup = Open(100101);
	ASSERT_NE(Popup, nullptr);
	ASSERT_EQ(Popup->SkillHotKeySlots.Num(), UWL_BossSkillSet::SlotCount);
	auto Shown = [Popup] {
		TArray<int32> Ids;
		for (const UWS_SkillHotKeySlot* Slot : Popup->SkillHotKeySlots)
		{
			Ids.Add(Slot->GetSkillID());
		}
		return Ids;
	};
	const struct
	{
		int32 Tab;
		TArray<int32> Ids;
	} Cases[] = {{0, {201, 0, 0, 0, 0, 0, 0, 202}}, {2, {203, 202, 0, 0, 0, 0, 0, 0}}};
	for (const auto& C : Cases)
	{
		Popup->ContentSetting_.SkillEquipIndex = C.Tab;
		Popup->UpdateSkillTab();
		EXPECT_EQ(Shown(), C.Ids) << C.Tab;
		EXPECT_EQ(Popup->GetShownSkills(), C.Ids) << C.Tab;
	}
	for (int32 Slot = 0; Slot < UWL_BossSkillSet::SlotCount; ++Slot)
	{
		EXPECT_EQ(Popup->SkillHotKeySlots[Slot]->SlotNum, Slot);
		EXPECT_FALSE(Popup->SkillHotKeySlots[Slot]->OnSlotClicked.IsBound());
	}
	Popup->SkillHotKeySlots[0]->Button_Clicked();
	EXPECT_EQ(Popup->ContentSetting_.SkillEquipIndex, 2) << "nothing changed";
}
