// The guide pointer on its layout against a guide quest table of its own: which pointers answer to
// the current quest by kind, target id, groups and switches, and the UI manager's pass that shows
// only the deepest matches.
#include "Ashenwarden/UI/HUD/HUDTestFixture.h"

#include "Ashenwarden/Table/GuideQuestsInfoTable.h"
#include "Ashenwarden/UI/HUD/QuestGuideDepth.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	// Supplies a small quest table written by the test itself, so the ids, targets and goals in
	// the cases below do not depend on the game's own data.
	class FQuestGuideDepthTest : public FHUDTest
	{
	protected:
		void SetUp() override
		{
			// Checked here as well as in the base, because the skip must return before the content
			// copy and the table write below.
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			CopyContent("UI/Common/WS_QuestGuideDepth.json");
			std::string Rows;
			// Columns are quest id, kind, target id (Param) and goal. They are all strings because
			// they are pasted straight into the JSON text.
			const char* Quests[][4] = {{"1", "Skill_Level", "1001", "1"}, {"2", "Weapon_AddLevel", "0", "1"}, {"3", "Advancement", "0", "3"},
				{"4", "Belt_Equip", "0", "1"}, {"5", "Item_Use", "3005", "1"}, {"6", "Hunt", "0", "100"}};
			for (const auto& Q : Quests)
			{
				// The comma goes in front of every row but the first, which keeps the array valid.
				// Finger is 0 for quest 6 alone, the quest that no pointer may answer to.
				Rows += std::string(Rows.empty() ? "" : ",") + R"({"nID": )" + Q[0] + R"(, "szName": "", "szExp1": "", "szExp2": "", "nStoryID": 0, "GuideQuestKind": ")" +
						Q[1] + R"(", "Param": )" + Q[2] + R"(, "Param2": 0, "Goal": )" + Q[3] + R"(, "RewardItems": "6001#1", "Finger": )" +
						(std::string(Q[0]) == "6" ? "0" : "1") + "}";
			}
			Harness.WriteFile("Content/Tavik/Table/jsons/GuideQuestInfo.json", R"({"Class": "GuideQuestsInfoTable", "Rows": [)" + Rows + "]}");
			FHUDTest::SetUp();
		}

		// The pointer is not put on screen, so it is evaluated only when a test calls Process on
		// it or on the UI manager. Returns null when the layout class does not load; callers
		// assert on that.
		UWS_QuestGuideDepth* MakePointer(std::initializer_list<EGuideQuestKind> Kinds, int32 Depth = 0)
		{
			UClass* Class = FWidgetLayouts::LoadWidgetClass(TEXT("/Game/UI/Common/WS_QuestGuideDepth.WS_QuestGuideDepth_C"));
			UWS_QuestGuideDepth* Pointer = Class ? CreateWidget<UWS_QuestGuideDepth>(GI()->GetWorld(), Class) : nullptr;
			if (Pointer)
			{
				Pointer->Depth = Depth;
				for (const EGuideQuestKind Kind : Kinds)
				{
					Pointer->AddKind(Kind);
				}
			}
			return Pointer;
		}

		// Looks at the arrow inside the widget, as that is what an evaluation switches, not the
		// widget's own visibility.
		static bool Shown(const UWS_QuestGuideDepth* Pointer) { return Pointer->Arrow->GetVisibility() == ESlateVisibility::HitTestInvisible; }
	};
}

// One evaluation by quest and pointer.
TEST_F(FQuestGuideDepthTest, PointersAnswerByKindTargetAndGroup)
{
	using K = EGuideQuestKind;
	// An id of 0, or none set, stands for any target, and -1 for no target, which never matches.
	// So quest 1 with target 1001 accepts a pointer for 1001 or one without an id, but not 1002. A
	// weapon id above 0 must also be owned. The belt kind compares no id, so 42 passes.
	const struct
	{
		const char* Name;
		int32 Quest;
		K Kind;
		TFunction<void(UWS_QuestGuideDepth&)> Set;
		bool bShown;
	} Cases[] = {
		{"skill of the quest", 1, K::Skill_Level, [](UWS_QuestGuideDepth& P) { P.SetSkillID(1001); }, true},
		{"another skill", 1, K::Skill_Level, [](UWS_QuestGuideDepth& P) { P.SetSkillID(1002); }, false},
		{"any skill", 1, K::Skill_Level, [](UWS_QuestGuideDepth&) {}, true},
		{"another kind", 1, K::Skill_Learn, [](UWS_QuestGuideDepth&) {}, false},
		{"weapon row without an item", 2, K::Weapon_AddLevel, [](UWS_QuestGuideDepth& P) { P.SetWeaponID(-1); }, false},
		{"any weapon", 2, K::Weapon_AddLevel, [](UWS_QuestGuideDepth& P) { P.SetWeaponID(0); }, true},
		{"a weapon not owned", 2, K::Weapon_AddLevel, [](UWS_QuestGuideDepth& P) { P.SetWeaponID(987654); }, false},
		{"every id -1", 4, K::Belt_Equip,
			[](UWS_QuestGuideDepth& P) {
				P.SetWeaponID(-1), P.SetAccessoryID(-1), P.SetSoulID(-1), P.SetArtifactID(-1), P.SetEquipID(EEquipType::Class, -1);
			},
			false},
		{"belt: no id compared", 4, K::Belt_Equip, [](UWS_QuestGuideDepth& P) { P.SetEquipID(EEquipType::Belt, 42); }, true},
		{"advancement goal", 3, K::Advancement, [](UWS_QuestGuideDepth& P) { P.SetAdvancementLevel(3); }, true},
		{"advancement other level", 3, K::Advancement, [](UWS_QuestGuideDepth& P) { P.SetAdvancementLevel(2); }, false},
		{"item of the quest", 5, K::Item_Use, [](UWS_QuestGuideDepth& P) { P.SetItemID(3005); }, true},
		{"another item", 5, K::Item_Use, [](UWS_QuestGuideDepth& P) { P.SetItemID(3007); }, false},
		{"a quest without a pointer", 6, K::Hunt, [](UWS_QuestGuideDepth&) {}, false},
		{"switched off", 1, K::Skill_Level, [](UWS_QuestGuideDepth& P) { P.SetEnable(false); }, false},
		{"second tab while on the first", 1, K::Skill_Level, [](UWS_QuestGuideDepth& P) { P.Group = 2; }, false},
		{"first tab", 1, K::Skill_Level, [](UWS_QuestGuideDepth& P) { P.Group = 1; }, true},
	};
	// The two tab rows at the end of the table rest on this: with the first group current, Group 1
	// answers and Group 2 does not.
	Player()->GuideQuest_SetGroup(1, 0);
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Player()->GuideQuest_Set(C.Quest, 0, 0);
		ASSERT_NE(Player()->GuideQuest_GetCurrent(), nullptr);
		UWS_QuestGuideDepth* Pointer = MakePointer({C.Kind});
		ASSERT_NE(Pointer, nullptr);
		C.Set(*Pointer);
		// The second argument is the depth already shown by other pointers. The result is 0 for a
		// shown pointer of depth 0 and -1 for a hidden one.
		EXPECT_EQ(Pointer->Process(0.f, 0), C.bShown ? 0 : -1);
		EXPECT_EQ(Shown(Pointer), C.bShown);
	}
}

// The stat setter answers to the guide kind of the same stat, none for the penetrations; a pointer
// shallower than one shown hides; SetVisible shows the arrow until the next evaluation.
TEST_F(FQuestGuideDepthTest, StatKindsCompletionAndSetVisible)
{
	UWS_QuestGuideDepth* Pointer = MakePointer({});
	ASSERT_NE(Pointer, nullptr);
	Pointer->SetEnhanceLevel(EEnhanceLevel::PenetrationArmor);
	EXPECT_EQ(Pointer->Kinds.Num(), 0);
	Pointer->SetEnhanceLevel(EEnhanceLevel::Armor);
	EXPECT_EQ(Pointer->Kinds, (TArray<EGuideQuestKind>{EGuideQuestKind::EnhanceLevel_Armor}));

	Player()->GuideQuest_Set(1, 0, 0);
	// Drops the armor kind, so that the evaluations below rest on the skill kind alone.
	Pointer->ResetKinds();
	Pointer->AddKind(EGuideQuestKind::Skill_Level);
	EXPECT_EQ(Pointer->Process(0.f, 0), 0);
	// The same pointer that just matched now loses, as its depth 0 is less than 1.
	EXPECT_EQ(Pointer->Process(0.f, 1), -1) << "shallower than a pointer shown already";
	Pointer->SetVisible(true);
	EXPECT_TRUE(Shown(Pointer));
}

// The UI manager's pass: of two matching pointers of depths 1 and 2, only the deeper shows, in
// either order of registration; a lone match of depth 0 shows.
TEST_F(FQuestGuideDepthTest, ThePassShowsTheDeepestMatchesOnly)
{
	Player()->GuideQuest_Set(1, 0, 0);
	for (const bool bDeepFirst : {false, true})
	{
		SCOPED_TRACE(bDeepFirst);
		// Creating a pointer also registers it with the UI manager, so Shallow is in the list
		// before Deep.
		UWS_QuestGuideDepth* Shallow = MakePointer({EGuideQuestKind::Skill_Level}, 1);
		UWS_QuestGuideDepth* Deep = MakePointer({EGuideQuestKind::Skill_Level}, 2);
		ASSERT_TRUE(Shallow && Deep);
		if (bDeepFirst)
		{
			// Removing and adding Shallow again moves it behind Deep, which gives the opposite
			// order.
			UI()->RemoveWS_QuestGuideDepth(Shallow);
			UI()->AddWS_QuestGuideDepth(Shallow);
		}
		UI()->Process(0.6f);
		EXPECT_TRUE(Shown(Deep));
		EXPECT_FALSE(Shown(Shallow));
		// Both must leave the manager's list: a remaining match of depth 2 would hide the lone
		// pointer of depth 0 below.
		UI()->RemoveWS_QuestGuideDepth(Shallow);
		UI()->RemoveWS_QuestGuideDepth(Deep);
	}
	UWS_QuestGuideDepth* Lone = MakePointer({EGuideQuestKind::Skill_Level}, 0);
	ASSERT_NE(Lone, nullptr);
	UI()->Process(0.6f);
	EXPECT_TRUE(Shown(Lone));
}
