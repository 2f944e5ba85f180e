// The login's popups and the nickname rules on the booted game: the coupon's request body and its
// wait lock, the language marks, the notice rows and their lock, the title menu's log out and the
// server choice's one frame.
#include <gtest/gtest.h>

#include <vector>

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Ashenwarden/UI/Login/LoginMainUI.h"
#include "Ashenwarden/UI/Login/WL_CouponPopup.h"
#include "Ashenwarden/UI/Login/WL_LanguageSelectPopup.h"
#include "Ashenwarden/UI/Login/WL_NoticePost.h"
#include "Ashenwarden/UI/Login/WL_Option_LoginGM_Popup.h"
#include "Ashenwarden/UI/Login/WL_ServerSelectPopup.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Platform/PlatformAuth.h"
#include "Engine/Text/Internationalization.h"
#include "Ashenwarden/UI/UITestFixture.h"

namespace
{
	class LoginPopupsTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			FPlatformAuth::Get().ResetForTests();
			Culture = FInternationalization::Get().GetCurrentCultureName();
			FUITest::SetUp();
			if (IsSkipped() || HasFatalFailure())
			{
				return;
			}
		}

		void TearDown() override
		{
			FInternationalization::Get().SetCurrentCulture(Culture);
			FPlatformAuth::Get().ResetForTests();
			FUITest::TearDown();
		}

		// The popup of the path, made as the screens make it, after its layouts were copied.
		template <typename T>
		T* Open(std::initializer_list<const char*> Layouts)
		{
			for (const char* Each : Layouts)
			{
				CopyContent(Each);
			}
			CopyContent("UI/Kit/WS_BtnTypeA.json");
			FWidgetLayouts::Reset();
			T* Popup = Cast<T>(UI()->MakeDefaultWidget(T::GetResourcePath(), nullptr, 0));
			Harness.RunFrames(1);
			return Popup;
		}

		// The JSON body of the last request the server manager queued.
		TSharedPtr<FJsonObject> LastBody() const
		{
			const UProxyServer* Proxy = UServerMgr::_Instance->GetServerProxy();
			FString Json;
			TSharedPtr<FJsonObject> Body;
			if (Proxy && ServerMessageCodec::DecodeRequest(Proxy->GetLastQueuedText(), Proxy->GetCipher(), Json))
			{
				FJsonSerializer::DeserializeObject(Json, Body);
			}
			return Body;
		}

		FString Culture;
	};
}

TEST_F(LoginPopupsTest, TheNicknameRulesCountUtf16UnitsAndAllowLettersMarksAndNumbersOfAnyScript)
{
	struct FCase
	{
		const char* Name;
		ENickNameCheck Expected;
	};
	const FCase Cases[] = {
		{"", ENickNameCheck::Short},
		{"A", ENickNameCheck::Short},
		{"AB", ENickNameCheck::None},
		{"ABCDEFGHIJKLMNOP", ENickNameCheck::None},
		{"ABCDEFGHIJKLMNOPQ", ENickNameCheck::Short},
		// Eight letters outside the basic plane are sixteen UTF-16 units; nine are too many.
		{"\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C",
			ENickNameCheck::None},
		{"\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C\xF0\x9D\x92\x9C",
			ENickNameCheck::Short},
		{"\xED\x95\x9C\xEA\xB8\x80\xEB\x8B\x89", ENickNameCheck::None},  // Hangul
		{"e\xCC\x81te", ENickNameCheck::None},                              // a combining mark
		{"Ember42", ENickNameCheck::None},
		// No trimming: a space is a character like any other.
		{" Ember", ENickNameCheck::SpecialCharacter},
		{"Em ber", ENickNameCheck::SpecialCharacter},
		{"Em_ber", ENickNameCheck::SpecialCharacter},
		{"Ember!", ENickNameCheck::SpecialCharacter},
		{"Ember\xF0\x9F\x98\x80", ENickNameCheck::SpecialCharacter},       // an emoji
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(ULoginMainUI::CheckNickName(FString(Case.Name)), Case.Expected) << Case.Name;
	}
	EXPECT_STREQ(ULoginMainUI::GetNickNameWarningKey(ENickNameCheck::Short), "NickWarning_Short");
	EXPECT_STREQ(ULoginMainUI::GetNickNameWarningKey(ENickNameCheck::Profanity), "NickWarning_Profanity");
}

TEST_F(LoginPopupsTest, TheCouponSendsTheCodeAsTypedAndNeverLeavesTheWaitLockUp)
{
	UWL_CouponPopup* Coupon = Open<UWL_CouponPopup>({"UI/MainMenu/Popup/WL_CouponPopup.json"});
	ASSERT_NE(Coupon, nullptr);
	EXPECT_EQ(Coupon->GetLayerZOrder(), 5);
	struct FCase
	{
		std::string Code;
		ECouponSend Expected;
	};
	const FCase Cases[] = {
		{"", ECouponSend::Empty},
		{"AB-12", ECouponSend::NotSent},
		{"AB 12", ECouponSend::NotSent},
		{"AB_12", ECouponSend::NotSent},
		{std::string(300, 'A'), ECouponSend::Sent},  // any length
		{"ASHEN2027", ECouponSend::Sent},
		// The quote and the backslash pass, and go out escaped by the JSON writer, unchanged.
		{"A\"B\\C", ECouponSend::Sent},
	};
	for (const FCase& Case : Cases)
	{
		const int32 Before = Harness.GetProxy()->CountSent(EServerAction::Register_Coupon);
		ASSERT_TRUE(Coupon->EditableTextBox_Coupon->Type(FString(Case.Code.c_str())));
		ASSERT_TRUE(Coupon->WS_BtnTypeA_OK->btn_Button->Click()) << Case.Code;
		Harness.RunFrames(1);
		EXPECT_EQ(Coupon->GetLastSend(), Case.Expected) << Case.Code;
		const bool bSent = Case.Expected == ECouponSend::Sent;
		EXPECT_EQ(Harness.GetProxy()->CountSent(EServerAction::Register_Coupon), Before + (bSent ? 1 : 0)) << Case.Code;
		// Refused or not: no lock stays up without an answer to come.
		EXPECT_EQ(UWaitLockWidget::IsOpen(), bSent) << Case.Code;
		if (bSent)
		{
			const TSharedPtr<FJsonObject> Body = LastBody();
			ASSERT_TRUE(Body);
			FString Sent;
			EXPECT_TRUE(Body->TryGetStringField(TEXT("Code"), Sent));
			EXPECT_EQ(Sent, FString(Case.Code.c_str()));
			UI()->CloseWaitLock(Coupon);
		}
	}
	// An accepted code: the lock goes, the mail list is asked for, the popup closes.
	UI()->OpenWaitLock(Coupon);
	const int32 Mails = Harness.GetProxy()->CountSent(EServerAction::GetMailList);
	Coupon->resp_RegisterCoupon(0, MakeShared<FJsonObject>());
	Harness.RunFrames(1);
	EXPECT_FALSE(UWaitLockWidget::IsOpen());
	EXPECT_EQ(Harness.GetProxy()->CountSent(EServerAction::GetMailList), Mails + 1);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_CouponPopup"))), nullptr);
}

TEST_F(LoginPopupsTest, TheLanguagePopupMarksOneListedCultureOrEnglish)
{
	UWL_LanguageSelectPopup* Popup = Open<UWL_LanguageSelectPopup>({"UI/MainMenu/Popup/WL_LanguageSelectPopup.json"});
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(Popup->GetLayerZOrder(), 20);
	struct FCase
	{
		const char* Culture;
		const char* Marked;
	};
	const FCase Cases[] = {
		{"ko", "ko"}, {"KO", "KO"}, {"zh-Hant", "zh-Hant"}, {"ZH-hans", "ZH-hans"}, {"ko-KR", "en"}, {"en-US", "en"},
		{"zh-TW", "en"}, {"pt_BR", "en"}, {"xx", "en"}, {"", "en"},
	};
	for (const FCase& Case : Cases)
	{
		Popup->SelectionChange(FString(Case.Culture));
		EXPECT_EQ(Popup->SelectLanguage, FString(Case.Marked)) << Case.Culture;
		int32 Red = 0;
		for (const auto& Pair : Popup->Languages)
		{
			Red += Pair.Value->BackgroundColor == UWL_LanguageSelectPopup::SelectedColor ? 1 : 0;
		}
		EXPECT_EQ(Red, 1) << Case.Culture;
	}
	// A pick, then Cancel: the culture stays; a pick, then OK: it is the culture.
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("en")));
	ASSERT_TRUE(Popup->Button_German->Click());
	ASSERT_TRUE(Popup->WS_BtnTypeA_Cancel->btn_Button->Click());
	EXPECT_EQ(FInternationalization::Get().GetCurrentCultureName(), FString("en"));
	Popup = Open<UWL_LanguageSelectPopup>({});
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(Popup->SelectLanguage, FString("en"));
	ASSERT_TRUE(Popup->Button_Korean->Click());
	ASSERT_TRUE(Popup->WS_BtnTypeA_OK->btn_Button->Click());
	EXPECT_EQ(FInternationalization::Get().GetCurrentCultureName(), FString("ko"));
	// OK without a pick under a culture with a region applies English.
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("ko-KR")));
	Popup = Open<UWL_LanguageSelectPopup>({});
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(Popup->SelectLanguage, FString("en"));
	ASSERT_TRUE(Popup->WS_BtnTypeA_OK->btn_Button->Click());
	EXPECT_EQ(FInternationalization::Get().GetCurrentCultureName(), FString("en"));
}

TEST_F(LoginPopupsTest, TheNoticeRowsOpenOneAtATimeAndTheTickLocksThemForADay)
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	ASSERT_NE(Client, nullptr);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		FNoticePostInfo Info;
		Info.Title = FString::Printf(TEXT("Notice %d"), Index);
		Info.Desc = TEXT("<Bold>text</>");
		Client->NoticePostInfo_List_.Add(Info);
	}
	UOptionManager* Options = UOptionManager::_Instance.Get();
	const FDateTime Before = Options->GetContentsOption().NoticeLockDateTime;
	struct FCase
	{
		bool bTick;
		bool bLocked;
	};
	for (const FCase& Case : {FCase{false, false}, FCase{true, true}})
	{
		UWL_NoticePost* Notice = Open<UWL_NoticePost>({"UI/Common/WL_NoticePost.json", "UI/Common/WS_NoticePost_ListBar.json"});
		ASSERT_NE(Notice, nullptr);
		EXPECT_EQ(Notice->GetLayerZOrder(), 22);
		ASSERT_EQ(Notice->Items.Num(), 3);
		EXPECT_TRUE(Notice->Items[0]->bDetailFlag);
		// A closed row opens and closes the open one; the open row closes and all are closed.
		Notice->ListView_ItemClicked(Notice->Items[2]);
		EXPECT_FALSE(Notice->Items[0]->bDetailFlag);
		EXPECT_TRUE(Notice->Items[2]->bDetailFlag);
		EXPECT_EQ(Notice->ListView_NoticePost->GetScrollOffset(), 2.f);
		Notice->ListView_ItemClicked(Notice->Items[2]);
		for (UData_NoticePost* Item : Notice->Items)
		{
			EXPECT_FALSE(Item->bDetailFlag);
		}
		Notice->ListView_ItemClicked(nullptr);
		if (Case.bTick)
		{
			ASSERT_TRUE(Notice->CheckBox_Skip->Toggle());
		}
		const FDateTime Now = FDateTime::UtcNow();
		ASSERT_TRUE(Notice->btn_Ok->Click());
		const FDateTime Lock = Options->GetContentsOption().NoticeLockDateTime;
		if (Case.bLocked)
		{
			EXPECT_GE(Lock.GetTicks(), Now.GetTicks() + UWL_NoticePost::LockTicks);
			EXPECT_FALSE(Client->Can_NoticePost());
		}
		else
		{
			EXPECT_EQ(Lock, Before);
		}
		Harness.RunFrames(1);
	}
}

// Each notice row is as tall as it shows: the open row holds its text (wrapped at the row's width),
// the closed rows only their titles; opening another row moves the height with it.
TEST_F(LoginPopupsTest, TheOpenNoticeRowIsTallerThanTheClosedOnes)
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	ASSERT_NE(Client, nullptr);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		FNoticePostInfo Info;
		Info.Title = FString::Printf(TEXT("Notice %d"), Index);
		Info.Desc = TEXT("The ash festival opens at noon.\nEvery stage pays double gold, and the <Bold>festival boss</> waits in the old quarry for those who dare to climb down.");
		Client->NoticePostInfo_List_.Add(Info);
	}
	UWL_NoticePost* Notice = Open<UWL_NoticePost>({"UI/Common/WL_NoticePost.json", "UI/Common/WS_NoticePost_ListBar.json"});
	ASSERT_NE(Notice, nullptr);
	Harness.RunFrames(2);
	auto Heights = [&] {
		std::vector<double> Out;
		for (UData_NoticePost* Item : Notice->Items)
		{
			const UUserWidget* Row = Notice->ListView_NoticePost->GetEntryWidgetFromItem(Item);
			Out.push_back(Row ? Row->GetCachedGeometry().GetLocalSize().Y : -1.0);
		}
		return Out;
	};
	std::vector<double> Rows = Heights();
	ASSERT_EQ(Rows.size(), 3u);
	EXPECT_GT(Rows[0], Rows[1] + 60.0) << "the open row shows three lines of text or more under its title";
	EXPECT_EQ(Rows[1], Rows[2]);
	const double Closed = Rows[1];
	Notice->ListView_ItemClicked(Notice->Items[1]);
	Harness.RunFrames(2);
	Rows = Heights();
	EXPECT_EQ(Rows[0], Closed);
	EXPECT_GT(Rows[1], Closed + 60.0);
	// The rows follow each other without overlapping.
	const UUserWidget* First = Notice->ListView_NoticePost->GetEntryWidgetFromItem(Notice->Items[0]);
	const UUserWidget* Second = Notice->ListView_NoticePost->GetEntryWidgetFromItem(Notice->Items[1]);
	ASSERT_TRUE(First && Second);
	EXPECT_GE(Second->GetCachedGeometry().GetAbsolutePosition().Y, First->GetCachedGeometry().GetAbsolutePosition().Y + Closed);
	ASSERT_TRUE(Notice->btn_Ok->Click());
	Harness.RunFrames(1);
}

TEST_F(LoginPopupsTest, TheTitleMenuAsksAGuestBeforeLoggingOutAndTheServerChoiceShowsForOneFrame)
{
	UWL_Option_LoginGM_Popup* Menu = Open<UWL_Option_LoginGM_Popup>({"UI/MainMenu/Popup/WL_Option_LoginGM_Popup.json"});
	ASSERT_NE(Menu, nullptr);
	EXPECT_EQ(Menu->GetLayerZOrder(), 19);
	EXPECT_EQ(Menu->btn_ServerSelect->GetVisibility(), ESlateVisibility::Collapsed);
	bool bSigned = false;
	FPlatformAuth::Get().SignInAnonymously([&](EFirebaseAuthError, const FPlatformUser*) { bSigned = true; });
	Harness.RunFrames(2);
	ASSERT_TRUE(bSigned);
	// A guest-only account: the warning; cancel keeps the menu and the user.
	ASSERT_TRUE(Menu->btn_LogOut->Click());
	ASSERT_TRUE(UMessageBoxWidget::IsOpen());
	ASSERT_TRUE(UMessageBoxWidget::s_Instance->Button_Cancel->Click());
	Harness.RunFrames(1);
	EXPECT_NE(UI()->GetPopupWidgetByName(FName(TEXT("WL_Option_LoginGM_Popup"))), nullptr);
	EXPECT_NE(FPlatformAuth::Get().CurrentUser(), nullptr);
	// OK logs out and the menu closes.
	ASSERT_TRUE(Menu->btn_LogOut->Click());
	ASSERT_TRUE(UMessageBoxWidget::s_Instance->Button_Ok->Click());
	Harness.RunFrames(1);
	EXPECT_EQ(FPlatformAuth::Get().CurrentUser(), nullptr);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_Option_LoginGM_Popup"))), nullptr);

	// The server choice lists the shards and leaves on the next tick; OK without a pick saves none.
	CopyContent("UI/MainMenu/Popup/WS_ServerSelect_ListBar.json");
	CopyContent("UI/MainMenu/Popup/WL_ServerSelectPopup.json");
	FWidgetLayouts::Reset();
	UWL_ServerSelectPopup* Servers = Cast<UWL_ServerSelectPopup>(
		UI()->MakeDefaultWidget(UWL_ServerSelectPopup::GetResourcePath(), nullptr, 0));
	ASSERT_NE(Servers, nullptr);
	const ESelectServer Saved = ServerSettings::SelectServer;
	ASSERT_TRUE(Servers->WS_BtnTypeA_OK->btn_Button->Click());
	EXPECT_EQ(ServerSettings::SelectServer, Saved);
	Servers = Cast<UWL_ServerSelectPopup>(UI()->MakeDefaultWidget(UWL_ServerSelectPopup::GetResourcePath(), nullptr, 0));
	ASSERT_NE(Servers, nullptr);
	EXPECT_NE(UI()->GetPopupWidgetByName(FName(TEXT("WL_ServerSelectPopup"))), nullptr);
	EXPECT_EQ(Servers->GetChosenServer(), ESelectServer::None);
	Harness.RunFrames(2);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_ServerSelectPopup"))), nullptr);
}
