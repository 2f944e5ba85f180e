/*
 * Shares widget creation, remembered tabs, value texts and image brushes through static calls.
 * Those that need state reach the one manager object through a weak pointer set in Initialize and
 * cleared in Deinitialize; outside that span setters drop their value and getters return fixed
 * fallbacks. Tab calls go through FindCursor, which turns a page key into a checked array slot.
 * Sprite brushes resolve their soft reference and end in SetAtlasBrush, while SetBrush chooses by
 * object type itself. The main screen and menu bar are held by the UI manager, and the calls for
 * them only forward to it.
 */
#include "Ashenwarden/UI/UICommonDef.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/MainUI.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillBoxName.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/Texture2D.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"
#include "Engine/UMG/WidgetLayout.h"

TWeakObjectPtr<UUICommonDef> UUICommonDef::_Instance;

void UUICommonDef::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
	// Until this sizing the arrays are empty, so FindCursor rejects every page. Afterwards keys 0
	// to 49 are accepted and each starts on tab 0.
	Tab_Cursor.SetNumZeroed(TabCursorCount);
	Tab_SubCursor.SetNumZeroed(TabCursorCount);
	// The skill boxes' focused slot group starts on group 0 with every game.
	UWS_SkillBox_Name::s_nFocus_SkillSlotID_ = 0;
}

void UUICommonDef::Deinitialize()
{
	// Clears the pointer only if it still names this object, so a late shutdown cannot unregister
	// an instance that was initialized after it.
	if (_Instance == this)
	{
		_Instance = nullptr;
	}
}

UUserWidget* UUICommonDef::MakeUserWidget(UWorld* World, const FString& Path, int32 ZOrder)
{
	UClass* Class = FWidgetLayouts::LoadWidgetClass(Path);
	// The base class check comes before creation because the path may load a class that is not a
	// user widget.
	if (!Class || !Class->IsChildOf(UUserWidget::StaticClass()) || !World)
	{
		return nullptr;
	}
	APlayerController* Player = World->GetFirstPlayerController();
	if (!Player)
	{
		return nullptr;
	}
	UUserWidget* Widget = CreateWidget<UUserWidget>(Player, Class);
	// With a negative ZOrder the widget is returned without being on screen, and placing it is
	// left to the caller.
	if (Widget && ZOrder >= 0)
	{
		Widget->AddToViewport(ZOrder);
	}
	return Widget;
}

UUserWidget* UUICommonDef::ViewMessageBox(UWorld* World, const FText& Message)
{
	return MakeUserWidget(World, MessageBoxPath, UILayer::Default);
}

FVector2D UUICommonDef::FromTranslation(const UWidget* Widget, float X, float Y)
{
	// A null widget counts as translation (0, 0), giving (X, Y) itself. The sum is only returned;
	// the widget does not move.
	const FVector2D Base = Widget ? Widget->RenderTransform.Translation : FVector2D(0.0, 0.0);
	return FVector2D(Base.X + X, Base.Y + Y);
}

FLinearColor UUICommonDef::GetMenuColor(EMenuColor Color)
{
	switch (Color)
	{
	case EMenuColor::Gray:
		return FLinearColor(0.2f, 0.2f, 0.2f, 1.f);
	case EMenuColor::Red:
		return FLinearColor(1.f, 0.f, 0.f, 1.f);
	case EMenuColor::Green:
		return FLinearColor(0.f, 1.f, 0.f, 1.f);
	case EMenuColor::SkyBlue:
		return FLinearColor(0.038f, 0.13f, 0.43f, 1.f);
	case EMenuColor::Blue:
		return FLinearColor(0.f, 0.f, 1.f, 1.f);
	case EMenuColor::Yellow:
		return FLinearColor(0.69f, 0.32f, 0.02f, 1.f);
	case EMenuColor::Purple:
		return FLinearColor(0.37f, 0.f, 1.f, 1.f);
	// White is the answer for any value without a case above, so a new menu colour shows white
	// until it gets one.
	default:
		return FLinearColor(1.f, 1.f, 1.f, 1.f);
	}
}

namespace
{
	// Takes a pointer to member so that tabs and sub-tabs share one lookup and one range check.
	// The result points into the array itself: use it at once, since resizing the array would
	// leave it dangling.
	int32* FindCursor(TArray<int32> UUICommonDef::*Member, EMainMenuName Menu)
	{
		UUICommonDef* Def = UUICommonDef::_Instance.Get();
		const int32 Page = int32(Menu);
		if (!Def || !(Def->*Member).IsValidIndex(Page))
		{
			return nullptr;
		}
		return &(Def->*Member)[Page];
	}
}

void UUICommonDef::SetTapCursor(EMainMenuName Page, int32 Index)
{
	if (int32* Cursor = FindCursor(&UUICommonDef::Tab_Cursor, Page))
	{
		*Cursor = Index;
	}
}

int32 UUICommonDef::GetTapCursor(EMainMenuName Page)
{
	const int32* Cursor = FindCursor(&UUICommonDef::Tab_Cursor, Page);
	return Cursor ? *Cursor : 0;
}

void UUICommonDef::SetTapSubCursor(EMainMenuName Page, int32 Index)
{
	if (int32* Cursor = FindCursor(&UUICommonDef::Tab_SubCursor, Page))
	{
		*Cursor = Index;
	}
}

int32 UUICommonDef::GetTapSubCursor(EMainMenuName Page)
{
	const int32* Cursor = FindCursor(&UUICommonDef::Tab_SubCursor, Page);
	return Cursor ? *Cursor : 0;
}

FText UUICommonDef::GetFTextValue_INT64(int64 Value)
{
	// The cast makes the argument match %lld on platforms where int64 is a different type from
	// long long.
	return FText::FromString(FString::Printf(TEXT("%lld"), static_cast<long long>(Value)));
}

FText UUICommonDef::GetFTextValue_CHANCE(float P)
{
	// A P of 0.00123 becomes 0.123 and prints as "0.12%"; GetFTextValue_CHANCE2 prints the same
	// value as "0.1230%", so it suits very small chances.
	const float Percent = P * 100.f;
	return FText::FromString(FString::Printf(TEXT("%0.2f%%"), double(Percent)));
}

FText UUICommonDef::GetFTextValue_CHANCE2(float P)
{
	const float Percent = P * 100.f;
	return FText::FromString(FString::Printf(TEXT("%0.4f%%"), double(Percent)));
}

FText UUICommonDef::GetFTextValue_UnitInt_Eng(const QVUnitInt& Value)
{
	return FText::FromString(Value.ToStringEng());
}

void UUICommonDef::SetAddStatsLevel(int32 Level)
{
	if (UUICommonDef* Def = _Instance.Get())
	{
		Def->AddStatsLevel = Level;
	}
}

int32 UUICommonDef::GetAddStatsLevel()
{
	// The fallback 1 equals the member's initial value, so callers read the same level before the
	// manager exists as before the first set.
	return _Instance.IsValid() ? _Instance->AddStatsLevel : 1;
}

void UUICommonDef::SetAddPassiveLevel(int32 Level)
{
	if (UUICommonDef* Def = _Instance.Get())
	{
		Def->AddPassiveLevel = Level;
	}
}

int32 UUICommonDef::GetAddPassiveLevel()
{
	return _Instance.IsValid() ? _Instance->AddPassiveLevel : 1;
}

EMoneyKind UUICommonDef::GetMoneyKind_ExchangedForBooty()
{
	return _Instance.IsValid() ? _Instance->Ge_BootyExchangedMoney : EMoneyKind::SAPPHIRE;
}

float UUICommonDef::GetTickCheckTime_CoinCheck()
{
	return _Instance.IsValid() ? _Instance->TickCheckTime_CoinCheck : 1.0f;
}

float UUICommonDef::GetTickCheckTime_NetworkMax()
{
	return _Instance.IsValid() ? _Instance->TickCheckTime_NetworkMax : 5.0f;
}

// ---- Brushes ------------------------------------------------------------------------------------

namespace
{
	// The object of a soft reference: the loaded one, else loaded now; null when it does not load or
	// is being destroyed.
	template <typename T>
	T* ResolveSoft(const TSoftObjectPtr<T>& Reference)
	{
		T* Object = Reference.Get();
		if (!IsValid(Object))
		{
			// Loads on the calling thread and blocks until done, so the first use of an icon can
			// cost a hitch.
			Object = Reference.LoadSynchronous();
		}
		return IsValid(Object) ? Object : nullptr;
	}

	// Size wins over bMatchSize, and with neither the desired size is left untouched. Image and
	// AtlasRegion must be non-null, as they are used unchecked; the callers test them first.
	bool SetAtlasBrush(UImage* Image, UObject* AtlasRegion, const ISlateTextureAtlasInterface& Atlas, bool bMatchSize, const FVector2D* Size)
	{
		// Passes false because the size is set below from the atlas data instead.
		Image->SetBrushFromAtlasInterface(AtlasRegion, false);
		if (Size)
		{
			Image->SetDesiredSizeOverride(*Size);
		}
		else if (bMatchSize)
		{
			// SizeUV is the region's share of the texture: 0.25 by 0.5 of a 1024 x 512 texture
			// gives 256 x 256.
			const FSlateAtlasData Data = Atlas.GetSlateAtlasData();
			Image->SetDesiredSizeOverride(Data.AtlasTexture
					? FVector2D(Data.SizeUV.X * Data.AtlasTexture->GetSurfaceWidth(), Data.SizeUV.Y * Data.AtlasTexture->GetSurfaceHeight())
					: FVector2D(0.0, 0.0));
		}
		// Constant true lets callers chain this after their checks with && and return the whole
		// expression.
		return true;
	}
}

bool UUICommonDef::SetBrush(UImage* Image, const TSoftObjectPtr<UObject>& Resource, bool bMatchSize)
{
	if (!Image)
	{
		return false;
	}
	UObject* Object = ResolveSoft(Resource);
	if (!Object)
	{
		return false;
	}
	if (UPaperSprite* Sprite = Cast<UPaperSprite>(Object))
	{
		Image->SetBrushFromAtlasInterface(Sprite, bMatchSize);
	}
	else if (UTexture2D* Texture = Cast<UTexture2D>(Object))
	{
		Image->SetBrushFromTexture(Texture, bMatchSize);
	}
	else
	{
		Image->SetBrushResourceObject(Object);
	}
	return true;
}

bool UUICommonDef::SetBrushFromAtlasInterface(UImage* Image, const TSoftObjectPtr<UPaperSprite>& Sprite, bool bMatchSize)
{
	// A null image skips the resolve, so no sprite is loaded for nothing.
	UPaperSprite* Object = Image ? ResolveSoft(Sprite) : nullptr;
	return Object && SetAtlasBrush(Image, Object, *Object, bMatchSize, nullptr);
}

bool UUICommonDef::SetBrushFromAtlasInterface2(UImage* Image, const TSoftObjectPtr<UPaperSprite>& Sprite, FVector2D Size)
{
	UPaperSprite* Object = Image ? ResolveSoft(Sprite) : nullptr;
	return Object && SetAtlasBrush(Image, Object, *Object, false, &Size);
}

bool UUICommonDef::SetBrushFromAtlasInterface(UImage* Image, UObject* AtlasRegion, bool bMatchSize)
{
	// The atlas interface is not a UObject base, so it takes a runtime cast across the object's
	// types. A null region or one without the interface yields null and the call returns false.
	const ISlateTextureAtlasInterface* Atlas = dynamic_cast<const ISlateTextureAtlasInterface*>(AtlasRegion);
	return Image && IsValid(AtlasRegion) && Atlas && SetAtlasBrush(Image, AtlasRegion, *Atlas, bMatchSize, nullptr);
}

bool UUICommonDef::SetItemBrushFromAtlasInterface(UImage* Image, int32 ItemID, bool bMatchSize)
{
	const UQVPlayerDataManager* PlayerData = Image ? UQVPlayerDataManager::Get() : nullptr;
	return PlayerData && SetBrushFromAtlasInterface(Image, PlayerData->Item_GetSprite(ItemID), bMatchSize);
}

// ---- Main screen and main menu bar ----------------------------------------------------------------

void UUICommonDef::SetMainUI(UMainUI* MainUI)
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		// Without a UI manager the registration is dropped, not kept for later, so the manager
		// must exist before a screen registers.
		UI->SetMainUI(MainUI);
	}
}

void UUICommonDef::SetMainUI_ViewKind(EBattleKind Kind)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UMainUI* MainUI = UI ? UI->pMainUI_.Get() : nullptr)
	{
		MainUI->SetViewKind(Kind);
	}
}

void UUICommonDef::SetMainMenuC(UWS_MainMenuC* Menu)
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->pMainMenuC_ = Menu;
	}
}

UWS_MainMenuC* UUICommonDef::GetMainMenuC()
{
	UUIManager* UI = UUIManager::_Instance.Get();
	// Null means either no UI manager or no live bar; callers cannot tell which.
	return UI ? UI->pMainMenuC_.Get() : nullptr;
}

void UUICommonDef::MainMenuC_ResetTabCursor()
{
	if (UWS_MainMenuC* Menu = GetMainMenuC())
	{
		Menu->ResetTabCursor();
	}
}
