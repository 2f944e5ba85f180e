// Fuzzes the texts a player types on the login screens: any bytes as a nickname (length, the
// letters-marks-numbers pattern, the word filter; the pattern matcher has its time limit) and as a
// coupon code (the refused characters). A nickname that passes holds 2 to 16 UTF-16 units and no
// white space; a coupon code with white space or a listed character is always refused. Every text is
// also typed as a sweep count: the count it gives lies between 0 and the tickets held; and as the
// store's purchase count: the count it gives lies between 0 and the rest of the buy limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/UI/Battle/WL_DungeonSweepPopup.h"
#include "Ashenwarden/UI/Login/LoginMainUI.h"
#include "Ashenwarden/UI/Store/WS_Purchase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static const bool bQuiet = (AwFuzz::QuietOnGameContent(), true);
	(void)bQuiet;
	if (Size < 1 || Size > 4096)
	{
		return 0;
	}
	const std::string Bytes(reinterpret_cast<const char*>(Data) + 1, Size - 1);
	const FString Text(Bytes.c_str());
	if (Data[0] & 1)
	{
		const ENickNameCheck Check = ULoginMainUI::CheckNickName(Text);
		if (Check == ENickNameCheck::None)
		{
			const int32 Length = Text.Utf16Len();
			AwFuzz::Check(Length >= ULoginMainUI::NickNameMinLength && Length <= ULoginMainUI::NickNameMaxLength);
			AwFuzz::Check(!Text.Contains(TEXT(" ")) && !Text.Contains(TEXT("\t")) && !Text.Contains(TEXT("_")));
		}
		AwFuzz::Check(*ULoginMainUI::GetNickNameWarningKey(Check) != 0 || Check == ENickNameCheck::None);
	}
	else
	{
		const bool bRefused = UServerMgr::Coupon_HasSpecialCharacter(Text);
		for (const char* Listed : {" ", "-", "_", "{", "}", "@", "`", "="})
		{
			if (Text.Contains(FString(Listed)))
			{
				AwFuzz::Check(bRefused);
			}
		}
	}
	const int64 Held = int64(Data[0] >> 1) * 1000;
	const int32 Count = UWL_DungeonSweepPopup::ClampCount(UWL_DungeonSweepPopup::ParseTypedCount(Text), QVUnitCount(Held));
	AwFuzz::Check(Count >= 0 && int64(Count) <= Held);
	const int32 Limit = int32(Data[0]) - 28;
	const int32 Bought = UWS_Purchase_SinglePrize::ClampCount(UWS_Purchase_SinglePrize::CountOfText(Text), Limit);
	AwFuzz::Check(Bought >= 0 && (Limit < 1 ? Bought == 0 : Bought <= Limit));
	return 0;
}
