/*
 * Plays the title, intro and battle screens without a person by pressing widgets through their own
 * input. Each Tick refreshes the weak pointers in Screens and then works down a fixed priority:
 * notice, network box, scenario, terms, and last either the battle chores, when no login screen is
 * up, or the login mode's current state. A served notice, a scenario or a terms popup ends the
 * tick there. Timers and counters kept between ticks decide when to wait, repeat or give up, and
 * presses that were taken collect in Presses.
 */
#include "Ashenwarden/UI/Login/LoginHeadlessPlayer.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/MainMenu/DailyReward/WL_DailyReward.h"
#include "Ashenwarden/UI/Popup/Reward/WL_OfflineReward.h"
#include "Ashenwarden/UI/Popup/Reward/WL_RewardLists.h"
#include "Ashenwarden/UI/Popup/WL_Ratings.h"
#include "Ashenwarden/UI/Store/WL_LimitedTimeProduct.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/UI/Login/LoginMainUI.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Login/WL_NoticePost.h"
#include "Ashenwarden/UI/Login/WL_TermsOfUse.h"
#include "Ashenwarden/UI/Net_MessageBoxWidget.h"
#include "Ashenwarden/UI/HUD/SkillHotKeyWidgets.h"
#include "Ashenwarden/UI/Scenario/ScenarioMainUI.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Object/ObjectChangeCounts.h"
#include "Engine/UMG/WidgetPath.h"
#include "Engine/UMG/WidgetViewport.h"

bool FLoginHeadlessPlayer::IsWanted()
{
	// A missing setting leaves this false, so the headless player runs only where it is asked for.
	bool bWanted = false;
	GConfig->GetBool(ALoginGameMode::ConfigSection, TEXT("bHeadlessPlayer"), bWanted, GGameIni);
	return bWanted;
}

// Only neighbours are folded: the presses A, A, B, A become "A x2, B, A", which keeps the order in
// which things happened.
FString FLoginHeadlessPlayer::DescribePresses() const
{
	FString Line;
	for (int32 Index = 0; Index < Presses.Num();)
	{
		int32 Run = 1;
		while (Index + Run < Presses.Num() && Presses[Index + Run] == Presses[Index])
		{
			++Run;
		}
		Line += (Line.IsEmpty() ? TEXT("") : TEXT(", ")) + Presses[Index];
		if (Run > 1)
		{
			Line += FString::Printf(TEXT(" x%d"), Run);
		}
		// Run is at least 1, so the index moves on in each round and the loop ends.
		Index += Run;
	}
	return Line;
}

// Records input the caller has already made by toggling or typing, which does not pass through
// Click. A null widget is logged as off screen.
void FLoginHeadlessPlayer::Press(const TCHAR* What, const UWidget* Widget)
{
	Presses.Add(What);
	const FString Path = Widget ? AwWidgetPath::PathOf(Widget) : FString();
	UE_LOG(LogAshenwarden, Log, TEXT("Headless player: %s (%s)"), What, Path.IsEmpty() ? TEXT("off screen") : *Path);
}

// A null button or a refused press leaves no record. Callers build on the false result: they try
// another button, or leave the state unmarked so that the next frame tries again.
bool FLoginHeadlessPlayer::Click(UButton* Button, const TCHAR* What)
{
	// The path before the press: a press may take its screen away.
	const FString Path = Button ? AwWidgetPath::PathOf(Button) : FString();
	if (!Button || !Button->Click())
	{
		return false;
	}
	Presses.Add(What);
	UE_LOG(LogAshenwarden, Log, TEXT("Headless player: %s (%s)"), What, Path.IsEmpty() ? TEXT("off screen") : *Path);
	return true;
}

// Follows the switch from frame to frame. Unchecked during a war marks a loss, and unchecked in a
// story stage after such a loss runs the clock. A switch that goes off without a lost war stays
// off, because bWarLost is never set for it.
void FLoginHeadlessPlayer::RetryLostWar(float DeltaTime)
{
	const UUIManager* UI = UUIManager::_Instance.Get();
	UWS_AutoOccupation* Switch = UI ? UI->GetWS_AutoOccupation() : nullptr;
	UCheckBox* Box = Switch ? Switch->CheckBox_AutoOccupation.Get() : nullptr;
	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	if (!Box || !Stages)
	{
		return;
	}
	const EBattleKind Kind = Stages->GetCurrentBattleKind();
	if (Box->IsChecked())
	{
		// A checked switch ends the wait, whoever turned it on.
		bWarLost = false;
		return;
	}
	if (Kind == EBattleKind::OccupationWar)
	{
		// Only the war's defeat turns the switch off in a war. The wait is read once a loss.
		if (!bWarLost)
		{
			WarRetrySeconds = DefaultWarRetrySeconds;
			GConfig->GetFloat(ALoginGameMode::ConfigSection, TEXT("HeadlessWarRetrySeconds"), WarRetrySeconds, GGameIni);
		}
		bWarLost = true;
		// Held at zero for as long as the war goes on, so the wait starts with the first story
		// frame after it.
		StoryPlaySeconds = 0.f;
		return;
	}
	if (!bWarLost || Kind != EBattleKind::StoryStage)
	{
		return;
	}
	// Other battle kinds returned above, so they pause the clock without resetting it. With the
	// default of 120 s, 70 s of story, some other battle and then 50 s more of story reach the
	// limit.
	if ((StoryPlaySeconds += DeltaTime) < WarRetrySeconds)
	{
		return;
	}
	const FString Path = AwWidgetPath::PathOf(Box);
	// A toggle that takes no input leaves bWarLost and the clock as they are, so the next frame
	// tries again.
	if (Box->Toggle())
	{
		bWarLost = false;
		Presses.Add(TEXT("battle:AutoOccupation"));
		UE_LOG(LogAshenwarden, Log, TEXT("Headless player: battle:AutoOccupation after %.0f s in stage %d (%s)"), StoryPlaySeconds,
			Stages->GetStageRow() ? Stages->GetStageRow()->ID : 0, *Path);
	}
}

namespace
{
	// The close button of a reward popup of the queue's kinds and the press's name (none for any
	// other widget).
	UButton* RewardPopupCloseButton(UBaseUIWidget* Popup, const TCHAR*& What)
	{
		// This chain decides both which widgets FindScreens takes for reward popups and which
		// button CloseReadRewardPopup presses. A kind without a branch here is neither found nor
		// closed. What is written only by the branch that matches.
		if (UWL_DailyReward* Daily = Cast<UWL_DailyReward>(Popup))
		{
			// Both daily kinds close with the same button; only the recorded name differs.
			What = Cast<UWL_NewMemberRewards>(Popup) ? TEXT("newmember:Back") : TEXT("daily:Back");
			return Daily->btn_Back.Get();
		}
		if (UWL_OfflineReward* Offline = Cast<UWL_OfflineReward>(Popup))
		{
			What = TEXT("offline:Back");
			return Offline->Button_Back.Get();
		}
		if (UWL_LimitedTimeProduct* Offer = Cast<UWL_LimitedTimeProduct>(Popup))
		{
			What = TEXT("offer:Close");
			return Offer->ButtonClose.Get();
		}
		if (UWL_Ratings* Ratings = Cast<UWL_Ratings>(Popup))
		{
			What = TEXT("ratings:Close");
			return Ratings->ButtonClose.Get();
		}
		if (UWL_RewardAll2* Delivery = Cast<UWL_RewardAll2>(Popup))
		{
			What = TEXT("delivery:OK");
			return Delivery->ButtonOK.Get();
		}
		return nullptr;
	}
}

// The reading time belongs to one popup. It starts over when another popup takes its place, when
// the popup hides, or when the queue no longer holds one open.
void FLoginHeadlessPlayer::CloseReadRewardPopup(float DeltaTime)
{
	UBaseUIWidget* Popup = Screens.RewardPopup.Get();
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Only while the queue holds a popup open: a popup opened otherwise (a menu, a command) is not
	// the queue's.
	if (!Popup || !Popup->IsVisible() || !PlayerData || PlayerData->RewardOpenPopup_ == ERewardPopup::None)
	{
		ReadRewardPopup = nullptr;
		RewardPopupShownSeconds = 0.f;
		return;
	}
	if (ReadRewardPopup.Get() != Popup)
	{
		ReadRewardPopup = Popup;
		RewardPopupShownSeconds = 0.f;
		// The default goes in first and the setting, if there is one, replaces it. Both are read
		// once per popup, so a changed setting counts from the next popup on.
		RewardPopupReadFor = RewardPopupReadSeconds;
		GConfig->GetFloat(ALoginGameMode::ConfigSection, TEXT("HeadlessRewardPopupReadSeconds"), RewardPopupReadFor, GGameIni);
	}
	if ((RewardPopupShownSeconds += DeltaTime) < RewardPopupReadFor)
	{
		return;
	}
	const TCHAR* What = TEXT("");
	UButton* Close = RewardPopupCloseButton(Popup, What);
	// A refused click leaves the clock past its limit, so the press is repeated on the next frame
	// until the button takes it.
	if (Click(Close, What))
	{
		// A popup that closes with an animation is given its time before another press.
		RewardPopupShownSeconds = 0.f;
	}
}

// Walks the viewport only after a change and keeps weak pointers, so a screen destroyed since the
// walk reads as null rather than dangling.
void FLoginHeadlessPlayer::FindScreens()
{
	const FWidgetViewport& Viewport = FWidgetViewport::Get();
	if (Screens.TreeRevision == Viewport.GetTreeRevision() && Screens.DestroyCount == AwObject::ReadDestroyCount())
	{
		return;
	}
	UWL_TermsOfUse* Terms = nullptr;
	ULoginMainUI* Login = nullptr;
	UScenarioMainUI* Scenario = nullptr;
	UNet_MessageBoxWidget* NetBox = nullptr;
	UWL_NoticePost* Notice = nullptr;
	UBaseUIWidget* RewardPopup = nullptr;
	// A gone widget's entry reads null and matches none of the casts, as if it were left out.
	for (const FWidgetViewport::FEntry& Entry : Viewport.GetEntriesView())
	{
		UUserWidget* Widget = Entry.Widget.Get();
		const TCHAR* What = nullptr;
		// Bottom first: the last one found is the topmost.
		RewardPopup = RewardPopupCloseButton(Cast<UBaseUIWidget>(Widget), What) ? Cast<UBaseUIWidget>(Widget) : RewardPopup;
		// These keep the first match and so the lowest entry, unlike RewardPopup above, which
		// keeps the last.
		Terms = Terms ? Terms : Cast<UWL_TermsOfUse>(Widget);
		Login = Login ? Login : Cast<ULoginMainUI>(Widget);
		Scenario = Scenario ? Scenario : Cast<UScenarioMainUI>(Widget);
		NetBox = NetBox ? NetBox : Cast<UNet_MessageBoxWidget>(Widget);
		Notice = Notice ? Notice : Cast<UWL_NoticePost>(Widget);
	}
	Screens.Terms = Terms;
	Screens.Login = Login;
	Screens.Scenario = Scenario;
	Screens.NetBox = NetBox;
	Screens.Notice = Notice;
	Screens.RewardPopup = RewardPopup;
	Screens.TreeRevision = Viewport.GetTreeRevision();
	Screens.DestroyCount = AwObject::ReadDestroyCount();
}

void FLoginHeadlessPlayer::Tick(float DeltaTime)
{
	FindScreens();
	UWL_TermsOfUse* Terms = Screens.Terms.Get();
	ULoginMainUI* Login = Screens.Login.Get();
	UScenarioMainUI* Scenario = Screens.Scenario.Get();
	UNet_MessageBoxWidget* NetBox = Screens.NetBox.Get();
	UWL_NoticePost* Notice = Screens.Notice.Get();
	// The notices of the first battle level: read, then OK.
	if (Notice && Notice->IsVisible() && Click(Notice->btn_Ok.Get(), TEXT("notice:OK")))
	{
		return;
	}
	// The login's network box: the request again after a while, as a player would press it.
	UButton* ReConnect = Login && NetBox && NetBox->IsVisible() ? NetBox->Button_ReConnect.Get() : nullptr;
	// The clock restarts whenever the box hides or its button cannot take input, so the 3 s must
	// pass in one stretch. Once 20 presses are used up, the tick carries on to the screens below.
	if (!ReConnect || !ReConnect->CanTakeInput())
	{
		NetBoxShownSeconds = 0.f;
	}
	else if ((NetBoxShownSeconds += DeltaTime) >= ReConnectDelaySeconds && ReConnectPresses < MaxReConnectPresses && Click(ReConnect, TEXT("net:ReConnect")))
	{
		NetBoxShownSeconds = 0.f;
		++ReConnectPresses;
		return;
	}
	if (Scenario)
	{
		// The story is skipped only when Next takes no input. The return holds back login and
		// battle work while the scenario is on the viewport, even if neither button was pressed.
		if (!Click(Scenario->NextButton.Get(), TEXT("scenario:Next")))
		{
			Click(Scenario->ButtonJumpStory.Get(), TEXT("scenario:JumpStory"));
		}
		return;
	}
	if (Terms)
	{
		// Only unchecked boxes are toggled, since toggling a checked one would clear it. If OK
		// takes no input this frame, the next one finds the boxes checked and repeats only OK.
		if (!Terms->CheckBox_Terms->IsChecked() && Terms->CheckBox_Terms->Toggle())
		{
			Press(TEXT("terms:Terms"), Terms->CheckBox_Terms.Get());
		}
		if (!Terms->CheckBox_Privacy->IsChecked() && Terms->CheckBox_Privacy->Toggle())
		{
			Press(TEXT("terms:Privacy"), Terms->CheckBox_Privacy.Get());
		}
		Click(Terms->WS_BtnTypeA_OK->btn_Button.Get(), TEXT("terms:OK"));
		return;
	}
	if (!Login)
	{
		RetryLostWar(DeltaTime);
		CloseReadRewardPopup(DeltaTime);
	}
	const UWorld* World = Login ? Login->GetWorld() : nullptr;
	const ALoginGameMode* Mode = World ? Cast<ALoginGameMode>(World->GetAuthGameMode()) : nullptr;
	if (!Mode)
	{
		// Forgets the last state once the login screen or its mode is gone; a later mode could
		// otherwise reach the same count and have its state skipped.
		LastActedState = 0xFF;
		return;
	}
	// One press per state the mode enters (a state entered again counts anew).
	const ELoginModeState State = Mode->GetLoginModeSate();
	const int32 Announced = Mode->GetStatesRun().Num();
	// Seven bits keep the key within 0 to 127, so it can never equal the 0xFF that stands for no
	// state acted on. A count of 130 gives key 2.
	const uint8 Key = uint8(Announced & 0x7F);
	if (Key == LastActedState)
	{
		return;
	}
	switch (State)
	{
	case ELoginModeState::LoginWait:
		// The state is marked only after a taken click, so a start button that is not ready is
		// tried each frame. After three presses, a fourth LoginWait is left alone.
		if (StartPresses < MaxStartPresses && Click(Login->Btn_Start.Get(), TEXT("login:Start")))
		{
			++StartPresses;
			LastActedState = Key;
		}
		break;
	case ELoginModeState::PlatformLoginCheck:
		if (Click(Login->Btn_Guest.Get(), TEXT("login:Guest")))
		{
			// Key was computed before the click, so a state entered during the click has a later
			// count and is still acted on.
			LastActedState = Key;
		}
		break;
	case ELoginModeState::CreateNickName:
	{
		FString NickName;
		if (!GConfig->GetString(ALoginGameMode::ConfigSection, TEXT("HeadlessNickName"), NickName, GGameIni))
		{
			NickName = DefaultNickName;
		}
		// Marked before the attempt, unlike the two cases above: this state gets one try per
		// entry, whatever comes of it.
		LastActedState = Key;
		// Coming back to this state with the name already submitted is taken as the server's
		// refusal. After a refusal by the screen itself, the case ends without another log line.
		if (bNickNameRefused || NickName == NickNameSent)
		{
			if (!bNickNameRefused)
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Headless player: the server refused the nickname \"%s\"; set another one (%s HeadlessNickName)"),
					*NickName, ALoginGameMode::ConfigSection);
			}
			break;
		}
		// NickNameBtnClick takes the name from this box, so the typing has to come before the OK
		// click.
		if (Login->TextBox_NickName->IsVisible() && Login->TextBox_NickName->Type(NickName))
		{
			Press(TEXT("login:TypeNickName"), Login->TextBox_NickName.Get());
		}
		if (!Click(Login->Btn_OkNickName.Get(), TEXT("login:NickNameOK")))
		{
			break;
		}
		NickNameSent = NickName;
		if (Login->NickName_Group->IsVisible())
		{
			// The screen kept its panel: it refused the name (its toast says why). One clear line, and
			// no more presses on the panel.
			bNickNameRefused = true;
			const ENickNameCheck Check = ULoginMainUI::CheckNickName(NickName);
			UE_LOG(LogAshenwarden, Error, TEXT("Headless player: the login screen refused the nickname \"%s\" of %s HeadlessNickName: rule %s (%s)"),
				*NickName, ALoginGameMode::ConfigSection, *EnumToString(Check),
				*UStringMgr::GetStringMessageBox(ULoginMainUI::GetNickNameWarningKey(Check)).ToString());
		}
		break;
	}
	default:
		break;
	}
}
