/*
 * Holds two choices, the grade in Select_ and the kinds in OptionOns_, and shows both through
 * button colours. NativeOnInitialized wires the buttons and puts the kind buttons in their off
 * colour; Init then loads the opener's last choice and the price. From there a press changes the
 * state first and the colours follow from it, while the start button is enabled only with at least
 * one kind on. AutoChange passes both choices out through StartAutoDelegate_, so the opener has to
 * bind that delegate to receive them.
 */
#include "Ashenwarden/UI/AddAbility/WL_SetAutoAddAbility.h"

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"

void UWL_SetAutoAddAbility::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ButtonBack, "ButtonBack");
	B.Bind(ws_BtnGradeS_Higher, "ws_BtnGradeS_Higher");
	B.Bind(ws_BtnGradeSS, "ws_BtnGradeSS");
	B.Bind(ws_BtnAttackPower, "ws_BtnAttackPower");
	B.Bind(ws_BtnCriticalDamage, "ws_BtnCriticalDamage");
	B.Bind(ws_BtnHP, "ws_BtnHP");
	B.Bind(ws_BtnHP_Regen, "ws_BtnHP_Regen");
	B.Bind(ws_BtnMP, "ws_BtnMP");
	B.Bind(ws_BtnMP_Regen, "ws_BtnMP_Regen");
	B.Bind(ws_BtnAddGold, "ws_BtnAddGold");
	B.Bind(ws_BtnAddAbrasive, "ws_BtnAddAbrasive");
	B.Bind(ws_BtnAddExp, "ws_BtnAddExp");
	B.Bind(ws_BtnMagicPower, "ws_BtnMagicPower");
	B.Bind(ws_BtnAutoChange, "ws_BtnAutoChange");
}

void UWL_SetAutoAddAbility::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ButtonBack->OnClicked.AddUObject(this, &UWL_SetAutoAddAbility::ButtonBack_Clicked);
	// Both grade buttons share one handler and are told apart by ButtonIndex alone. The two
	// numbers must match what Init and AutoChange use: 1 is the SS choice, 0 the other.
	ws_BtnGradeS_Higher->OnClickDelegate.BindUObject(this, &UWL_SetAutoAddAbility::SetTabCursor);
	ws_BtnGradeS_Higher->ButtonIndex = 0;
	ws_BtnGradeSS->OnClickDelegate.BindUObject(this, &UWL_SetAutoAddAbility::SetTabCursor);
	ws_BtnGradeSS->ButtonIndex = 1;
	ws_BtnAutoChange->OnClickDelegate.BindUObject(this, &UWL_SetAutoAddAbility::AutoChange);
	ws_BtnAutoChange->SetButtonIndex(0);
	// No kind is on yet, so the start button stays disabled until Init or a toggle reaches
	// UpdateStartButton.
	ws_BtnAutoChange->SetIsEnabled(false);
	Select_ = 1;
	ColorGradeButtons();
	using K = EAddAbilityKind;
	// FindOptionButton looks kinds up here, so a kind left out of this map can be neither lit nor
	// toggled by a press.
	BtnOptions_ = {{K::AttackPower, ws_BtnAttackPower}, {K::CriticalDamage, ws_BtnCriticalDamage}, {K::HP, ws_BtnHP},
		{K::HP_Regen, ws_BtnHP_Regen}, {K::MP, ws_BtnMP}, {K::MP_Regen, ws_BtnMP_Regen}, {K::AddGold, ws_BtnAddGold},
		{K::AddAbrasive, ws_BtnAddAbrasive}, {K::AddEXP, ws_BtnAddExp}, {K::MagicPower, ws_BtnMagicPower}};
	for (auto& Pair : BtnOptions_)
	{
		UWS_BtnTypeA* Button = Pair.Value.Get();
		// The kind's own number serves as the button's index, which lets SetOptionToggle turn a
		// press back into a kind with a plain cast.
		Button->ButtonIndex = int32(Pair.Key);
		Button->OnClickDelegate.BindUObject(this, &UWL_SetAutoAddAbility::SetOptionToggle);
		Button->SetDefaultColor(false);
	}
}

// Must run after NativeOnInitialized: it only switches colours on and relies on the kind buttons
// being in their off colour already. A kind without a button stays in OptionOns_, so it still
// counts for the start button and is handed on by AutoChange.
void UWL_SetAutoAddAbility::Init(const TArray<EAddAbilityKind>& Kinds, bool bSS, int32 Cost)
{
	Select_ = bSS ? 1 : 0;
	OptionOns_ = Kinds;
	UseCount_ = Cost;
	ColorGradeButtons();
	for (const EAddAbilityKind Kind : OptionOns_)
	{
		if (UWS_BtnTypeA* Button = FindOptionButton(Kind))
		{
			Button->SetDefaultColor(true);
		}
	}
	UpdateStartButton();
	ws_BtnAutoChange->SetNeedCoin(QVUnitCount(int64(UseCount_)));
}

void UWL_SetAutoAddAbility::SetTabCursor(int32 Select)
{
	Select_ = Select;
	ColorGradeButtons();
}

void UWL_SetAutoAddAbility::SetOptionToggle(int32 Select)
{
	const EAddAbilityKind Kind = EAddAbilityKind(Select);
	// The range is checked on the integer, before the cast value is used, so that -1 or 256 finds
	// no button instead of being taken for some kind.
	UWS_BtnTypeA* Button = Select >= 0 && Select <= 255 ? FindOptionButton(Kind) : nullptr;
	if (!Button)
	{
		return;
	}
	if (OptionOns_.Contains(Kind))
	{
		OptionOns_.Remove(Kind);
		Button->SetDefaultColor(false);
	}
	else
	{
		// Added at the end, so the list keeps the order of switching on: with HP and MP on,
		// switching HP off and on again gives MP, HP.
		OptionOns_.Add(Kind);
		Button->SetDefaultColor(true);
	}
	UpdateStartButton();
}

void UWL_SetAutoAddAbility::AutoChange(int32 ButtonIndex)
{
	// The list goes out as a reference to this popup's own array, so the hand-over comes before
	// the close.
	StartAutoDelegate_.ExecuteIfBound(OptionOns_, Select_ == 1);
	Close(true);
}

void UWL_SetAutoAddAbility::ButtonBack_Clicked() { Close(true); }

// Null for a kind that has no button; both callers test for it.
UWS_BtnTypeA* UWL_SetAutoAddAbility::FindOptionButton(EAddAbilityKind Kind) const
{
	const TObjectPtr<UWS_BtnTypeA>* Found = BtnOptions_.Find(Kind);
	return Found ? Found->Get() : nullptr;
}

void UWL_SetAutoAddAbility::ColorGradeButtons()
{
	ws_BtnGradeS_Higher->SetDefaultColor(Select_ == 0);
	ws_BtnGradeSS->SetDefaultColor(Select_ == 1);
}

void UWL_SetAutoAddAbility::UpdateStartButton() { ws_BtnAutoChange->SetIsEnabled(!OptionOns_.IsEmpty()); }

FString UWL_SetAutoAddAbility::DescribeForDump() const
{
	FString Kinds;
	for (const EAddAbilityKind Kind : OptionOns_)
	{
		Kinds += FString::Printf(TEXT("%s%d"), Kinds.IsEmpty() ? TEXT("") : TEXT(","), int32(Kind));
	}
	return FString::Printf(TEXT("grade %s kinds [%s] cost %d"), Select_ == 1 ? TEXT("SS") : TEXT("S+"), *Kinds, UseCount_);
}
