// UWS_IconGrade and UWS_IconStar: the grade badge and the star row of an item icon, in the least
// form the small item box needs: each keeps the grade it was given. The badge's tier is
// (grade - 1) / 4 and the stars' step (grade - 1) % 4; their images come with the kit's icons.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Object/Enum.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconGrade : public UUserWidget
{
	AW_CLASS(UWS_IconGrade, UUserWidget)

public:
	void SetGrade(EObjectGrade Grade) { Grade_ = Grade; }
	EObjectGrade GetGrade() const { return Grade_; }
	// 0 to 7 for a grade, -1 for None and MaxCount.
	int32 GetTier() const;
	FString DescribeForDump() const override;

private:
	EObjectGrade Grade_ = EObjectGrade::None;
};

class UWS_IconStar : public UUserWidget
{
	AW_CLASS(UWS_IconStar, UUserWidget)

public:
	void SetGrade(EObjectGrade Grade) { Grade_ = Grade; }
	EObjectGrade GetGrade() const { return Grade_; }
	// 0 to 3 for a grade, -1 for None and MaxCount.
	int32 GetStep() const;
	FString DescribeForDump() const override;

private:
	EObjectGrade Grade_ = EObjectGrade::None;
};
