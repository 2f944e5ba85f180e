// The popups' fixture: the UI fixture with the popups' layouts, the kit buttons they place and the
// menu strings, and a tap that goes through the viewport's hit test like a finger.
#pragma once

#include "Ashenwarden/UI/UITestFixture.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Popup/MessageLineWidgets.h"
#include "Ashenwarden/UI/Popup/MessagePopups.h"
#include "Ashenwarden/UI/UICommonDef.h"

class FPopupTest : public FUITest
{
protected:
	void SetUp() override
	{
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content";
		}
		for (const char* Path : {"UI/Kit/WS_BtnTypeA.json", "UI/Common/WL_MessageBox.json",
				 "UI/MainMenu/Common/Message/WL_DefMessagePopup.json", "UI/MainMenu/Common/Message/WL_ExitMessage.json"})
		{
			CopyContent(Path);
		}
		FUITest::SetUp();
		if (UClientDataManager* Client = UClientDataManager::_Instance.Get())
		{
			Client->LoadPlayerInfo();
		}
	}

	// A finger down and up on the widget's centre, then a frame.
	std::string Tap(const UWidget* Widget)
	{
		Harness.RunFrames(1);
		const FGeometry& Geometry = Widget->GetCachedGeometry();
		const FVector2D Centre = Geometry.LocalToAbsolute(Geometry.GetLocalSize() * 0.5);
		FWidgetViewport::Get().PressAt(Centre);
		const FString What = FWidgetViewport::Get().ReleaseAt(Centre).What;
		Harness.RunFrames(1);
		return std::string(*What);
	}

	UCtrl_ActionReward* Rewards() const
	{
		const UClientDataManager* ClientData = UClientDataManager::_Instance.Get();
		return ClientData ? ClientData->CtrlActionReward.Get() : nullptr;
	}

	template <typename T>
	TArray<T*> InViewport() const
	{
		TArray<T*> Found;
		for (const FWidgetViewport::FEntry& Entry : FWidgetViewport::Get().GetEntries())
		{
			if (T* Widget = Cast<T>(Entry.Widget.Get()))
			{
				Found.Add(Widget);
			}
		}
		return Found;
	}
};
