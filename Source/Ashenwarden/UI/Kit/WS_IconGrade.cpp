#include "Ashenwarden/UI/Kit/WS_IconGrade.h"

namespace
{
	bool IsStepGrade(EObjectGrade Grade) { return Grade != EObjectGrade::None && uint8(Grade) < uint8(EObjectGrade::MaxCount); }
}

int32 UWS_IconGrade::GetTier() const
{
	return IsStepGrade(Grade_) ? (int32(Grade_) - 1) / 4 : -1;
}

FString UWS_IconGrade::DescribeForDump() const
{
	return FString::Printf("grade %s", *EnumToString(Grade_));
}

int32 UWS_IconStar::GetStep() const
{
	return IsStepGrade(Grade_) ? (int32(Grade_) - 1) % 4 : -1;
}

FString UWS_IconStar::DescribeForDump() const
{
	return FString::Printf("stars %d", GetStep() + 1);
}
