/*
 * Turns one grade value into two pictures: a badge for its tier and a star for its step inside
 * that tier. Both widgets pass over their images by index, show the one that matches and collapse
 * the rest, skipping an image that is null. Grade value 6, for example, gives tier (6 - 1) / 4 =
 * 1, the C badge, and step (6 - 1) % 4 = 1, img_Star1. The bordered widget at the end only binds
 * its two parts.
 */
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"

namespace
{
	// Keeps None and values from MaxCount on out of the tier and step arithmetic; GetTier and
	// GetStep answer -1 for them.
	bool IsStepGrade(EObjectGrade Grade) { return Grade != EObjectGrade::None && uint8(Grade) < uint8(EObjectGrade::MaxCount); }
}

// ---- Grade badge --------------------------------------------------------------------------------

void UWS_IconGrade::DeclareBindings(FWidgetBindings& Bindings)
{
	Super::DeclareBindings(Bindings);
	Bindings.Bind(img_Grade_D, "img_Grade_D");
	Bindings.Bind(img_Grade_C, "img_Grade_C");
	Bindings.Bind(img_Grade_B, "img_Grade_B");
	Bindings.Bind(img_Grade_A, "img_Grade_A");
	Bindings.Bind(img_Grade_S1, "img_Grade_S1");
	Bindings.Bind(img_Grade_S2, "img_Grade_S2");
	Bindings.Bind(img_Grade_S3, "img_Grade_S3");
	Bindings.Bind(img_Grade_U1, "img_Grade_U1");
}

void UWS_IconGrade::NativeOnInitialized()
{
	Super::NativeOnInitialized();
}

UImage* UWS_IconGrade::GetTierImage(int32 Index) const
{
	// The position in this table is the tier number, so its order must match the names in
	// DescribeForDump.
	const TObjectPtr<UImage>* Images[NumTiers] = {
		&img_Grade_D, &img_Grade_C, &img_Grade_B, &img_Grade_A, &img_Grade_S1, &img_Grade_S2, &img_Grade_S3, &img_Grade_U1};
	return Index >= 0 && Index < NumTiers ? Images[Index]->Get() : nullptr;
}

void UWS_IconGrade::SetGrade(EObjectGrade Grade)
{
	// Stored first, because GetTier computes from Grade_ and not from an argument.
	Grade_ = Grade;
	SetGrade_Index(GetTier());
}

// Leaves Grade_ alone: after a direct call GetGrade and GetTier still answer for the last
// SetGrade, while GetShownIndex follows the image.
void UWS_IconGrade::SetGrade_Index(int32 Index)
{
	SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	// An index out of range becomes -1, which equals no tier, so the loop below collapses all
	// eight images.
	ShownIndex_ = Index >= 0 && Index < NumTiers ? Index : -1;
	for (int32 Tier = 0; Tier < NumTiers; ++Tier)
	{
		if (UImage* Image = GetTierImage(Tier))
		{
			Image->SetVisibility(Tier == ShownIndex_ ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
		}
	}
}

int32 UWS_IconGrade::GetTier() const
{
	// Values 1 to 4 give tier 0, 5 to 8 give tier 1, and so on.
	return IsStepGrade(Grade_) ? (int32(Grade_) - 1) / 4 : -1;
}

FString UWS_IconGrade::DescribeForDump() const
{
	static const char* Names[NumTiers] = {"D", "C", "B", "A", "S1", "S2", "S3", "U1"};
	return FString::Printf("grade %s badge %s", *EnumToString(Grade_), ShownIndex_ >= 0 ? Names[ShownIndex_] : "none");
}

// ---- Stars --------------------------------------------------------------------------------------

void UWS_IconStar::DeclareBindings(FWidgetBindings& Bindings)
{
	Super::DeclareBindings(Bindings);
	Bindings.Bind(img_Star0, "img_Star0");
	Bindings.Bind(img_Star1, "img_Star1");
	Bindings.Bind(img_Star2, "img_Star2");
	Bindings.Bind(img_Star3, "img_Star3");
}

void UWS_IconStar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	for (int32 Index = 0; Index < 4; ++Index)
	{
		if (UImage* Star = GetStarImage(Index))
		{
			Star->SetVisibility(ESlateVisibility::Collapsed);
		}
	}
}

UImage* UWS_IconStar::GetStarImage(int32 Index) const
{
	const TObjectPtr<UImage>* Stars[4] = {&img_Star0, &img_Star1, &img_Star2, &img_Star3};
	return Index >= 0 && Index < 4 ? Stars[Index]->Get() : nullptr;
}

void UWS_IconStar::SetGrade(EObjectGrade Grade)
{
	Grade_ = Grade;
	if (Grade == EObjectGrade::None)
	{
		SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	// Grade value 7 gives (7 - 1) % 4 = 2, so img_Star2 alone is shown.
	const int32 Step = (int32(uint8(Grade)) - 1) % 4;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		if (UImage* Star = GetStarImage(Index))
		{
			Star->SetVisibility(Index == Step ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
		}
	}
}

int32 UWS_IconStar::GetStep() const
{
	return IsStepGrade(Grade_) ? (int32(Grade_) - 1) % 4 : -1;
}

FString UWS_IconStar::DescribeForDump() const
{
	// Steps 0 to 3 print as 1 to 4, and the -1 of a value without a step prints as 0.
	return FString::Printf("stars %d", GetStep() + 1);
}

// ---- Framed border ------------------------------------------------------------------------------

void UWS_BorderF::DeclareBindings(FWidgetBindings& Bindings)
{
	Super::DeclareBindings(Bindings);
	Bindings.Bind(Border_Back, "Border_Back");
	Bindings.Bind(Border_Frame, "Border_Frame");
}
