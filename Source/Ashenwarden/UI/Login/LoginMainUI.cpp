/*
 * Puts the login game mode's state on screen and turns button presses into requests to that mode,
 * the login manager and the server. A press usually asks the mode for a state; the mode's
 * announcement then reaches UpdateState, which shows the panels of that state and collapses the
 * rest of GroupList. NativeOnInitialized must run before this works, as it fills GroupList and
 * binds the buttons and the mode's delegate. The end of the Logo animation sets the login going,
 * and sign-in results return through OnLoginCallback.
 */
#include "Ashenwarden/UI/Login/LoginMainUI.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_CheckBar.h"
#include "Ashenwarden/UI/UIGameHooks.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Text/Regex.h"

namespace
{
	// Anything outside the Unicode letters, marks and numbers.
	const FRegexPattern& NickNameSpecialCharacter()
	{
		// Built on the first call and shared by later checks. The class is negated, so one match
		// is enough to refuse a name: "Ash_7" matches at the underscore, while "Ash7" has no
		// match.
		static const FRegexPattern Pattern(TEXT("[^\\p{L}\\p{M}\\p{N}]"), ERegexPatternFlags::CaseInsensitive);
		return Pattern;
	}

	void Trace(const TCHAR* What)
	{
		UE_LOG(LogAshenwarden, Log, TEXT("Login screen: %s"), What);
	}
}

// The two bindings that pass false are optional, so Logo_Group and Logo are tested for null before
// use. The other widgets are used without such a test, so a layout has to supply them.
void ULoginMainUI::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Social_Group, "Social_Group");
	B.Bind(Guest_Group, "Guest_Group");
	B.Bind(NickName_Group, "NickName_Group");
	B.Bind(Option_Group, "Option_Group");
	B.Bind(WS_BtnSocial_Google, "WS_BtnSocial_Google");
	B.Bind(WS_BtnSocial_Apple, "WS_BtnSocial_Apple");
	B.Bind(Btn_Guest, "Btn_Guest");
	B.Bind(Btn_CancelGuest, "Btn_CancelGuest");
	B.Bind(Btn_OkGuest, "Btn_OkGuest");
	B.Bind(TextBox_Guest, "TextBox_Guest");
	B.Bind(Btn_OkNickName, "Btn_OkNickName");
	B.Bind(TextBox_NickName, "TextBox_NickName");
	B.Bind(Btn_Start, "Btn_Start");
	B.Bind(Txt_Status, "Txt_Status");
	B.Bind(txt_BuildVersion, "txt_BuildVersion");
	B.Bind(Btn_MenuPopup, "Btn_MenuPopup");
	B.Bind(Btn_PSO, "Btn_PSO");
	B.Bind(ws_BtnTypeA_Low, "ws_BtnTypeA_Low");
	B.Bind(ws_BtnTypeA_Normal, "ws_BtnTypeA_Normal");
	B.Bind(ws_BtnTypeA_High, "ws_BtnTypeA_High");
	B.Bind(ws_BtnTypeA_30fps, "ws_BtnTypeA_30fps");
	B.Bind(ws_BtnTypeA_60fps, "ws_BtnTypeA_60fps");
	B.Bind(Btn_OkGraphic, "Btn_OkGraphic");
	B.Bind(Logo_Group, "Logo_Group", false);
	B.BindAnimation(Logo, "Logo", false);
}

// The order matters: GroupList must be complete before the loop that collapses it, and the mode's
// delegate must be bound before the logo can end, or the screen would miss the announcement of
// GateServerConnect.
void ULoginMainUI::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Btn_Guest->SetVisibility(ESlateVisibility::Collapsed);
	GroupList.Reset();
	for (UWidget* Each : {(UWidget*)Btn_Start.Get(), (UWidget*)Txt_Status.Get(), Social_Group.Get(), Guest_Group.Get(), NickName_Group.Get(),
			 Option_Group.Get()})
	{
		GroupList.Add(Each);
	}
	Btn_Start->OnClicked.AddUObject(this, &ULoginMainUI::StartBtnClick);
	WS_BtnSocial_Google->OnClickedDelegate.BindUObject(this, &ULoginMainUI::GoogleBtnClick);
	WS_BtnSocial_Apple->OnClickedDelegate.BindUObject(this, &ULoginMainUI::AppleBtnClick);
	Btn_Guest->OnClicked.AddUObject(this, &ULoginMainUI::GuestBtnClick);
	Btn_OkGuest->OnClicked.AddUObject(this, &ULoginMainUI::GuestOkBtnClick);
	Btn_CancelGuest->OnClicked.AddUObject(this, &ULoginMainUI::GuestCancelBtnClick);
	Btn_OkNickName->OnClicked.AddUObject(this, &ULoginMainUI::NickNameBtnClick);
	Btn_OkGraphic->OnClicked.AddUObject(this, &ULoginMainUI::OkGraphicBtnClick);
	// The index is what SetResolution tells the buttons apart by: Low 0, Normal 1, High 2.
	// Reordering this list would highlight and apply the wrong choice.
	int32 Index = 0;
	for (UWS_BtnTypeA* Button : {ws_BtnTypeA_Low.Get(), ws_BtnTypeA_Normal.Get(), ws_BtnTypeA_High.Get()})
	{
		Button->OnClickDelegate.BindUObject(this, &ULoginMainUI::SetResolution);
		Button->ButtonIndex = Index++;
	}
	// Starts again from zero for the second set: 0 is 30 frames a second and 1 is 60, as
	// SetCursorFps reads them.
	Index = 0;
	for (UWS_BtnTypeA* Button : {ws_BtnTypeA_30fps.Get(), ws_BtnTypeA_60fps.Get()})
	{
		Button->OnClickDelegate.BindUObject(this, &ULoginMainUI::SetCursorFps);
		Button->ButtonIndex = Index++;
	}
	Btn_MenuPopup->OnClicked.AddUObject(this, &ULoginMainUI::MenuPopupBtnClick);
	// Being in GroupList makes UpdateState collapse the menu button in every state except
	// LoginWait.
	GroupList.Add(Btn_MenuPopup.Get());
	for (UButton* Button : {Btn_Start.Get(), Btn_OkGuest.Get(), Btn_CancelGuest.Get(), Btn_OkNickName.Get()})
	{
		Button->OnReleased.AddUObject(this, &ULoginMainUI::Button_Sound_Released);
	}
	// Without a login game mode no state is announced to this screen, and the panels collapsed
	// below are not brought back by one.
	if (ALoginGameMode* Mode = FindMode())
	{
		Mode->OnLoginModeStateChanged.AddUObject(this, &ULoginMainUI::UpdateState);
	}
	// Nothing from the list shows during the logo; the first announced state picks the first
	// panel.
	for (UWidget* Each : GroupList)
	{
		Each->SetVisibility(ESlateVisibility::Collapsed);
	}
	SetStep(ELoginStep::Logo);
	txt_BuildVersion->SetText(FText::FromString(BuildVersion));
	Btn_PSO->SetVisibility(ESlateVisibility::Collapsed);
	// The layout's part: the guest button among the platform sign-ins.
	if (bShowGuestInSocialGroup)
	{
		// Btn_Guest is not in GroupList, so this choice outlasts the state changes, and the panel
		// around it decides when it is seen.
		Btn_Guest->SetVisibility(ESlateVisibility::Visible);
	}
	// The logo presentation: its animation ends in the login step (no animation: at once).
	if (Logo)
	{
		PlayAnimation(Logo);
	}
}

void ULoginMainUI::OnAnimationFinished(const UWidgetAnimation* Animation)
{
	Super::OnAnimationFinished(Animation);
	// Logo may be null when the layout has none, so a null Animation must not count as a match.
	if (Animation && Animation == Logo.Get())
	{
		StartLogin();
	}
}

// Null when there is no world or its game mode is of another class. SetModeState then does
// nothing, so the buttons that only ask for a state have no effect.
ALoginGameMode* ULoginMainUI::FindMode() const
{
	const UWorld* World = GetWorld();
	return World ? Cast<ALoginGameMode>(World->GetAuthGameMode()) : nullptr;
}

void ULoginMainUI::SetModeState(ELoginModeState State)
{
	if (ALoginGameMode* Mode = FindMode())
	{
		Mode->SetLoginModeState(State, false);
	}
}

// The logo group follows LoginStep_ as it stands after the call, not the Step asked for, so an
// override of SetStep_Implementation that settles on another step is respected.
void ULoginMainUI::SetStep(ELoginStep Step)
{
	SetStep_Implementation(Step);
	// The layout's logo leaves with its step.
	if (Logo_Group)
	{
		Logo_Group->SetVisibility(LoginStep_ == ELoginStep::Logo ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	}
}

void ULoginMainUI::SetStep_Implementation(ELoginStep Step)
{
	// Stored before the mode is asked, so whatever reacts to GateServerConnect already finds the
	// step at Login.
	LoginStep_ = Step;
	if (Step == ELoginStep::Login)
	{
		SetModeState(ELoginModeState::GateServerConnect);
	}
}

void ULoginMainUI::StartLogin()
{
	Trace(TEXT("step Login"));
	SetStep(ELoginStep::Login);
}

// Each case only lists what to show, and the loop at the end applies it in one pass. A state
// without a case shows nothing: PlatformLogin, for instance, takes the sign-in buttons away while
// a sign-in runs.
void ULoginMainUI::UpdateState(ELoginModeState State)
{
	TArray<UWidget*> Shown;
	switch (State)
	{
	case ELoginModeState::GateServerConnect:
		Txt_Status->SetText(FText::FromString(TEXT("Server Connect...")));
		Shown.Add(Txt_Status.Get());
		break;
	case ELoginModeState::LoginWait:
		Shown.Add(Btn_Start.Get());
		Shown.Add(Btn_MenuPopup.Get());
		Btn_MenuPopup->SetVisibility(ESlateVisibility::Visible);
		break;
	case ELoginModeState::PlatformLoginCheck:
	{
		const ULoginManager* Login = ULoginManager::_Instance.Get();
		// A player who is already signed in is not offered the buttons. A missing manager counts
		// as not signed in, so the fallback in StartPlatformLogin brings the panel back.
		if (!Login || !Login->IsSign())
		{
			Shown.Add(Social_Group.Get());
			WS_BtnSocial_Apple->SetVisibility(ESlateVisibility::Visible);
		}
		break;
	}
	case ELoginModeState::ServerLogin:
		Txt_Status->SetText(FText::FromString(TEXT("Logining...")));
		Shown.Add(Txt_Status.Get());
		break;
	case ELoginModeState::CreateNickName:
		Shown.Add(NickName_Group.Get());
		break;
	case ELoginModeState::UserDataSetting:
		Txt_Status->SetText(FText::FromString(TEXT("Enter...")));
		Shown.Add(Txt_Status.Get());
		break;
	default:
		break;
	}
	FString Names;
	for (UWidget* Each : GroupList)
	{
		const bool bShow = Shown.Contains(Each);
		Each->SetVisibility(bShow ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
		if (bShow)
		{
			Names += (Names.IsEmpty() ? TEXT("") : TEXT(", ")) + Each->GetName();
		}
	}
	UE_LOG(LogAshenwarden, Log, TEXT("Login screen: state %s shows %s"), *EnumToString(State), Names.IsEmpty() ? TEXT("nothing") : *Names);
}

void ULoginMainUI::StartBtnClick()
{
	SetModeState(ELoginModeState::PlatformLoginCheck);
}

// Shared by the social and guest buttons. PlatformLogin is entered first, which hides the panel
// and so prevents a second press during the sign-in; without a manager the state goes back and the
// buttons return.
void ULoginMainUI::StartPlatformLogin(ELoginType LoginType, const FString& Key)
{
	if (FindMode())
	{
		SetModeState(ELoginModeState::PlatformLogin);
	}
	ULoginManager* Login = ULoginManager::_Instance.Get();
	if (!Login)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Login screen: no login manager; the sign-in cannot start"));
		SetModeState(ELoginModeState::PlatformLoginCheck);
		return;
	}
	// Bound before Login is called, because a sign-in that finishes within the call would
	// otherwise have no one to report to.
	Login->OnLoginComplete.BindUObject(this, &ULoginMainUI::OnLoginCallback);
	Login->Login(LoginType, Key);
}

void ULoginMainUI::OnLoginCallback(bool bSuccess)
{
	// A failed sign-in returns to the state that offers the buttons, so the player can choose
	// again.
	SetModeState(bSuccess ? ELoginModeState::ServerLogin : ELoginModeState::PlatformLoginCheck);
}

void ULoginMainUI::GoogleBtnClick()
{
	StartPlatformLogin(ELoginType::Google, FString());
}

void ULoginMainUI::AppleBtnClick()
{
	StartPlatformLogin(ELoginType::Apple, FString());
}

void ULoginMainUI::GuestBtnClick()
{
	StartPlatformLogin(ELoginType::Guest, FString());
}

void ULoginMainUI::GuestOkBtnClick()
{
	const FString Key = TextBox_Guest->GetText().ToString();
	// An empty box ends in a message and leaves the mode's state alone, so the player can type and
	// press again.
	if (Key.IsEmpty())
	{
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->OpenMessageBox(EMessageBoxType::ConfirmButton, FText::FromString(TEXT("Empty GuestKey")));
		}
		return;
	}
	// The login manager signs in with a typed key only in development builds.
	StartPlatformLogin(ELoginType::Guest, Key);
}

void ULoginMainUI::GuestCancelBtnClick()
{
	SetModeState(ELoginModeState::LoginWait);
}

ENickNameCheck ULoginMainUI::CheckNickName(const FString& NickName)
{
	// Characters outside the basic plane take two units each: nine of them make 18 and fail, while
	// "Guest" makes 5 and passes. Short is the answer for names that are too long as well.
	const int32 Length = NickName.Utf16Len();
	if (Length < NickNameMinLength || Length > NickNameMaxLength)
	{
		return ENickNameCheck::Short;
	}
	// Spaces are not trimmed, so "a b" passes the length rule with 3 units and is refused here for
	// its space.
	FRegexMatcher Special(NickNameSpecialCharacter(), NickName);
	// A match that cannot complete refuses the name as well: the check never passes on a fault.
	if (Special.FindNext() || Special.HasError())
	{
		return ENickNameCheck::SpecialCharacter;
	}
	// The filter answers true for a name it accepts, hence the negation.
	if (!UStringMgr::ProfanityFilter_NewFilter_Check_Regex(NickName))
	{
		return ENickNameCheck::Profanity;
	}
	return ENickNameCheck::None;
}

const TCHAR* ULoginMainUI::GetNickNameWarningKey(ENickNameCheck Check)
{
	switch (Check)
	{
	case ENickNameCheck::Short: return TEXT("NickWarning_Short");
	case ENickNameCheck::SpecialCharacter: return TEXT("NickWarning_SpecialCharacter");
	case ENickNameCheck::Profanity: return TEXT("NickWarning_Profanity");
	default: return TEXT("");
	}
}

// Runs the name through CheckNickName before anything is sent. A refusal shows the rule's message
// and keeps the panel open with the text for correction; without a login game mode the press does
// nothing.
void ULoginMainUI::NickNameBtnClick()
{
	if (!FindMode())
	{
		return;
	}
	const FString NickName = TextBox_NickName->GetText().ToString();
	const ENickNameCheck Check = CheckNickName(NickName);
	if (Check != ENickNameCheck::None)
	{
		UE_LOG(LogAshenwarden, Log, TEXT("Login screen: nickname refused: %s"), GetNickNameWarningKey(Check));
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->OpenPopupMessage(FString(GetNickNameWarningKey(Check)), 0);
		}
		return;
	}
	UServerMgr* Server = UServerMgr::_Instance.Get();
	// The panel goes only once the creation is queued: one that cannot be sent (no server, one
	// still queued) leaves it for another try.
	if (!Server || !Server->send_CreateAccount(NickName))
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Login screen: the account creation could not be sent; the nickname panel stays"));
		return;
	}
	// Collapsed directly, without asking the mode for a state. If the mode enters CreateNickName
	// again, UpdateState shows the panel once more.
	NickName_Group->SetVisibility(ESlateVisibility::Collapsed);
}

// SetResolution and SetCursorFps pass their choices on as the buttons are pressed, so only the
// level change is left to do here.
void ULoginMainUI::OkGraphicBtnClick()
{
	TQVServices<IQVUIGameHooks>::Get().OpenLevel(FName(ScenarioLevelName), true, FString());
}

void ULoginMainUI::MenuPopupBtnClick()
{
	// The state is checked only when a mode is found; without one the menu opens.
	if (const ALoginGameMode* Mode = FindMode(); Mode && Mode->GetLoginModeSate() != ELoginModeState::LoginWait)
	{
		return;
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->MakeDefaultWidget(TitleMenuPath, nullptr, 0);
	}
}

void ULoginMainUI::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}

// The three comparisons leave one button highlighted at most. The choice is kept in OptionData_
// even when there is no option manager to pass it to.
void ULoginMainUI::SetResolution(int32 Index)
{
	OptionData_.Resolution = Index;
	ws_BtnTypeA_Low->SetDefaultColor(Index == 0);
	ws_BtnTypeA_Normal->SetDefaultColor(Index == 1);
	ws_BtnTypeA_High->SetDefaultColor(Index == 2);
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		Options->SetResolution(Index);
	}
	UpdateData();
}

void ULoginMainUI::SetCursorFps(int32 Index)
{
	ws_BtnTypeA_30fps->SetDefaultColor(Index == 0);
	ws_BtnTypeA_60fps->SetDefaultColor(Index == 1);
	// Any other index clears both highlights and leaves the frame rate as it was.
	if (Index == 0 || Index == 1)
	{
		OptionData_.FPS = Index == 0 ? 30 : 60;
		if (UOptionManager* Options = UOptionManager::_Instance.Get())
		{
			Options->SetMaxFPS(OptionData_.FPS);
		}
	}
	UpdateData();
}

void ULoginMainUI::InitOption()
{
	Trace(TEXT("first-start options, then the intro scenario"));
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		// Resolution 2 is the index of the High button on this screen, and 60 is the faster of its
		// two frame rates.
		Options->SetResolution(2);
		Options->SetMaxFPS(60);
	}
	if (UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		Player->SetAutoOccupation(true);
	}
	if (UClientDataManager* Client = UClientDataManager::_Instance.Get())
	{
		Client->bWantNoticePost = false;
	}
	// Comes last so that the options are set before the level changes. A manager that is absent
	// only skips its own option; the scenario opens regardless.
	TQVServices<IQVUIGameHooks>::Get().OpenLevel(FName(ScenarioLevelName), true, FString());
}
