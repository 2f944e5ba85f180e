// The clock text of UCtrl_StringData.
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/Manager/StringMgr.h"

FText UCtrl_StringData::GetTimeText(float Seconds)
{
	if (!(Seconds > 0.0f))
	{
		return FText::FromString(TEXT("0"));
	}
	// Truncated toward zero; times beyond the 32-bit range are held at its end.
	const int32 T = Seconds >= 2147483647.0f ? 2147483647 : int32(Seconds);
	const int32 H = (T / 3600) % 24;
	const int32 M = (T / 60) % 60;
	const int32 S = T % 60;
	FText Text = FText::GetEmpty();
	if (H > 0)
	{
		Text = FText::Format(UStringMgr::GetStringFormats(TEXT("{0}:")), H);
	}
	if (M > 0)
	{
		Text = FText::Format(UStringMgr::GetStringFormats(TEXT("{0}{1}:")), Text, M);
	}
	return FText::Format(UStringMgr::GetStringFormats(TEXT("{0}{1}")), Text, S);
}
