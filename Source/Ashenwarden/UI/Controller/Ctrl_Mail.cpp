/*
 * Brings MailData_List to the length of the player data's mail list and copies each mail into the
 * record at its index.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Mail.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

void UCtrl_Mail::Make_MailDatas()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData)
	{
		MailData_List.Reset();
		return;
	}
	// Has to run before the list is read, or expired mails would get records too.
	PlayerData->Update_MailState();
	const TArray<FMailInfo>& Mails = PlayerData->GetGameData().MailInfos_;
	if (Mails.Num() == 0)
	{
		MailData_List.Reset();
		return;
	}
	// A record the garbage collector took since the last rebuild is made again in its place.
	for (TObjectPtr<UData_Mail>& Record : MailData_List)
	{
		if (!Record)
		{
			Record = NewObject<UData_Mail>(this);
		}
	}
	while (MailData_List.Num() < Mails.Num())
	{
		MailData_List.Add(NewObject<UData_Mail>(this));
	}
	if (MailData_List.Num() > Mails.Num())
	{
		MailData_List.SetNum(Mails.Num());
	}
	for (int32 Index = 0; Index < Mails.Num(); ++Index)
	{
		// Records belong to positions, not to mails: once the first mail is gone, record 0 shows
		// the one that was second.
		MailData_List[Index]->SetData(Mails[Index]);
	}
}

bool UCtrl_Mail::HasMail(int64 MailID) const
{
	for (const TObjectPtr<UData_Mail>& Record : MailData_List)
	{
		if (Record && Record->GetMailInfo().MailID_ == MailID)
		{
			return true;
		}
	}
	return false;
}
