// The UI tests' fixture: the game booted by the game harness on a content root of its own that holds
// the game's widget layouts and the string tables the message widgets read, copied from the source
// tree's Content folder, plus the two interface sounds. Widgets are driven by widget, time on the
// harness's simulated clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/MessageBoxWidget.h"
#include "Ashenwarden/UI/Net_MessageBoxWidget.h"
#include "Ashenwarden/UI/NoticeMsessageBox.h"
#include "Ashenwarden/UI/ResultMessageBoxWidget.h"
#include "Ashenwarden/UI/SimpleMessageBoxWidget.h"
#include "Ashenwarden/UI/UIGameHooks.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WaitLockWidget.h"
#include "Ashenwarden/UI/WL_LevelUp.h"
#include "Engine/Platform/AudioRecorder.h"
#include "Engine/Text/StringTable.h"
#include "Engine/UMG/BUITween.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

// Test popups: screens with their own layer that record what their opener hooks were told.
class UUITestPopup : public UBaseUIWidget
{
	AW_CLASS(UUITestPopup, UBaseUIWidget)

public:
	int32 UpdateCount = 0;
	int32 OkCount = 0;
	int32 CancelCount = 0;
	int32 OnCloseCount = 0;
	bool bInViewportAtUpdate = false;
	int32 LastTab = -1;

	void UpdateData() override
	{
		++UpdateCount;
		bInViewportAtUpdate = IsInViewport();
	}
	void CloseMessageOk() override { ++OkCount; }
	void CloseMessageCancel() override { ++CancelCount; }
	void OnClose() override { ++OnCloseCount; }
	void SetTab(int32 Tab) override { LastTab = Tab; }
};

class UUITestPopupB : public UUITestPopup
{
	AW_CLASS(UUITestPopupB, UUITestPopup)

public:
	UUITestPopupB() { layerZOrder = 8; }
};

// A user widget that is not a screen.
class UUITestPlainWidget : public UUserWidget
{
	AW_CLASS(UUITestPlainWidget, UUserWidget)
};

inline const char* PopupAPath = "WidgetBlueprint'/Game/UI/Test/WL_TestA.WL_TestA_C'";
inline const char* PopupBPath = "WidgetBlueprint'/Game/UI/Test/WL_TestB.WL_TestB_C'";
inline const char* PlainPath = "WidgetBlueprint'/Game/UI/Test/WS_Plain.WS_Plain_C'";

// Records the automatic-login flag the message boxes set.
class FUITestGameHooks : public IQVUIGameHooks
{
public:
	bool bAutoLogin = false;
	void SetAutoLogin_BattleConnect(bool bIn) override { bAutoLogin = bIn; }
};

class FUITest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content";
		}
		FWidgetLayouts::Reset();
		// Each test reads the string tables of its own content root, not those an earlier test loaded.
		FStringTableRegistry::Get().Reset();
		for (const char* Path : {"UI/Common/WL_CommonMsgBox.json", "UI/Common/WL_NetMsgBox.json", "UI/Common/WL_Wait.json",
				 "UI/Common/WL_SimpleMsgBox.json", "UI/Common/WL_NoticeMsgBox.json", "UI/Common/WL_ResultMessageBox.json",
				 "UI/MainMenu/Popup/LevelUp/WL_LevelUp.json", "UI/Common/WL_MessageLine.json", "UI/Common/WL_MessageLineB.json",
				 "UI/Common/WL_BossWarning.json", "UI/MainMenu/Store/WL_SummonEquip.json", "UI/MainMenu/Store/WS_RSlot5x1.json",
				 "UI/MainMenu/Store/WS_RSlot5x1L.json", "UI/MainMenu/Store/WS_RSlot9x1L.json", "UI/MainMenu/Common/WS_ObjectRBox.json",
				 "Tavik/UI/Lobby/WL_Wait.json", "StringTables/ErrorMsgStrings.csv",
				 "StringTables/ShortStrings.csv", "StringTables/MessageBoxStrings.csv", "StringTables/MenuStrings.csv"})
		{
			CopyContent(Path);
		}
		Harness.WriteFile("Content/UI/Test/WL_TestA.json", R"({"Class": "UITestPopup", "Root": {"Type": "Overlay", "Name": "Root"}})");
		Harness.WriteFile("Content/UI/Test/WL_TestB.json", R"({"Class": "UITestPopupB", "Root": {"Type": "Overlay", "Name": "Root"}})");
		Harness.WriteFile("Content/UI/Test/WS_Plain.json", R"({"Class": "UITestPlainWidget", "Root": {"Type": "Overlay", "Name": "Root"}})");
		Harness.WriteFile("Content/Tavik/Table/DataTable/DT_Sounds.json", R"({
			"RowStruct": "SoundDTRow",
			"Rows": [
				{ "Name": "UI_BtnClick", "SoundName": "UI_BtnClick", "Sound": "/Game/Tavik/Sound/UI/UI_BtnClick.UI_BtnClick" },
				{ "Name": "UI_Close", "SoundName": "UI_Close", "Sound": "/Game/Tavik/Sound/UI/UI_Close.UI_Close" },
				{ "Name": "UI_Reward", "SoundName": "UI_Reward", "Sound": "/Game/Tavik/Sound/UI/UI_Reward.UI_Reward" },
				{ "Name": "UI_Victory", "SoundName": "UI_Victory", "Sound": "/Game/Tavik/Sound/UI/UI_Victory.UI_Victory" },
				{ "Name": "UI_Summon", "SoundName": "UI_Summon", "Sound": "/Game/Tavik/Sound/UI/UI_Summon.UI_Summon" },
				{ "Name": "UI_Summon_Special", "SoundName": "UI_Summon_Special", "Sound": "/Game/Tavik/Sound/UI/UI_Summon_Special.UI_Summon_Special" }
			]
		})");
		ASSERT_TRUE(Harness.BootGame());
		Hooks.emplace(GameHooks);
		Harness.RunFrames(1);
		FAudioRecorder::Get().Reset();
	}

	void TearDown() override
	{
		Hooks.reset();
		FWidgetLayouts::Reset();
	}

	void CopyContent(const std::string& Relative)
	{
		std::ifstream In(AwTest::GameContentDir() / Relative, std::ios::binary);
		ASSERT_TRUE(In.good()) << Relative;
		std::stringstream Text;
		Text << In.rdbuf();
		Harness.WriteFile("Content/" + Relative, Text.str());
	}

	UUIManager* UI() const { return UUIManager::_Instance.Get(); }
	UCtrl_PopupHistory* History() const { return UI() ? UI()->Ctrl_PopupHistory.Get() : nullptr; }
	UQVGameInstance* GI() const { return Harness.GetQVGameInstance(); }

	int32 CountSounds(const char* Name) const
	{
		int32 Count = 0;
		for (const FAudioCallRecord& Call : FAudioRecorder::Get().GetCalls(EAudioCall::Play2D))
		{
			Count += Call.SoundName == FString(Name) ? 1 : 0;
		}
		return Count;
	}

	// The viewport as "z:name" from the bottom.
	TArray<FString> ViewportNames() const
	{
		TArray<FString> Names;
		for (const FWidgetViewport::FEntry& Entry : FWidgetViewport::Get().GetEntries())
		{
			Names.Add(FString::Printf("%d:%s", Entry.ZOrder, *Entry.Widget->GetClass()->GetName()));
		}
		return Names;
	}

	FQVGameTestHarness Harness;
	FUITestGameHooks GameHooks;
	std::optional<TScopedQVServices<IQVUIGameHooks>> Hooks;
};
