// UWS_IconGrade and UWS_IconStar: the grade badge and the star row of an item icon. The badge shows
// one of eight images, one per tier of four grades ((grade - 1) / 4); the stars one of four, the
// step within the tier ((grade - 1) % 4). Each keeps the grade it was last given for the dump.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Object/Enum.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconGrade : public UUserWidget
{
	AW_CLASS(UWS_IconGrade, UUserWidget)

public:
	static constexpr int32 NumTiers = 8;

	// By tier: D, C, B, A, S1, S2, S3, U1.
	TObjectPtr<UImage> img_Grade_D;
	TObjectPtr<UImage> img_Grade_C;
	TObjectPtr<UImage> img_Grade_B;
	TObjectPtr<UImage> img_Grade_A;
	TObjectPtr<UImage> img_Grade_S1;
	TObjectPtr<UImage> img_Grade_S2;
	TObjectPtr<UImage> img_Grade_S3;
	TObjectPtr<UImage> img_Grade_U1;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	// Shows the badge with exactly its tier's image (none for None, MaxCount and beyond).
	void SetGrade(EObjectGrade Grade);
	// Shows the badge with image Index (0 D .. 7 U1); none outside 0 .. 7.
	void SetGrade_Index(int32 Index);
	EObjectGrade GetGrade() const { return Grade_; }
	// 0 to 7 for a grade, -1 for None and MaxCount.
	int32 GetTier() const;
	// The image shown: 0 .. 7, or -1.
	int32 GetShownIndex() const { return ShownIndex_; }
	UImage* GetTierImage(int32 Index) const;
	FString DescribeForDump() const override;

private:
	EObjectGrade Grade_ = EObjectGrade::None;
	int32 ShownIndex_ = -1;
};

class UWS_IconStar : public UUserWidget
{
	AW_CLASS(UWS_IconStar, UUserWidget)

public:
	TObjectPtr<UImage> img_Star0;
	TObjectPtr<UImage> img_Star1;
	TObjectPtr<UImage> img_Star2;
	TObjectPtr<UImage> img_Star3;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// Every star collapsed.
	void NativeOnInitialized() override;

	// None collapses the row; any other value shows it with the step's image (MaxCount and beyond
	// take step (value - 1) % 4 as well).
	void SetGrade(EObjectGrade Grade);
	EObjectGrade GetGrade() const { return Grade_; }
	// 0 to 3 for a grade, -1 for None and MaxCount.
	int32 GetStep() const;
	UImage* GetStarImage(int32 Index) const;
	FString DescribeForDump() const override;

private:
	EObjectGrade Grade_ = EObjectGrade::None;
};

// A framed border whose two colours the designer sets (the layout applies them).
class UWS_BorderF : public UUserWidget
{
	AW_CLASS(UWS_BorderF, UUserWidget)

public:
	TObjectPtr<UBorder> Border_Back;
	TObjectPtr<UBorder> Border_Frame;
	FLinearColor FrameColor = FLinearColor::White;
	FLinearColor BackColor = FLinearColor::Black;
	AW_REFLECT_DERIVED(UUserWidget, FrameColor, BackColor)

	void DeclareBindings(FWidgetBindings& Bindings) override;
};
