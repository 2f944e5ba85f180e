// Mail: the held, unclaimed mails of the record.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"

namespace
{
	// A zero expiry never expires.
	bool IsExpired(const FMailInfo& Mail, const FDateTime& Now)
	{
		return Mail.expire_Date_.GetTicks() > 0 && Mail.expire_Date_ < Now;
	}
}

bool UQVPlayerDataManager::Mail_CheckIndicate() const
{
	return GetGameData().MailInfos_.Num() > 0;
}

void UQVPlayerDataManager::Add_MailInfo(const FMailInfo& Mail)
{
	if (Mail.MailID_ == 0 || IsExpired(Mail, GetGameServices().GetServerTime()) || Mail.recv_Type_ != 0)
	{
		return;
	}
	TArray<FMailInfo>& Mails = GetGameData().MailInfos_;
	if (FMailInfo* Held = Mails.FindByPredicate([&Mail](const FMailInfo& M) { return M.MailID_ == Mail.MailID_; }))
	{
		*Held = Mail;
		return;
	}
	Mails.Add(Mail);
}

void UQVPlayerDataManager::Remove_MailInfo(int64 MailId)
{
	TArray<FMailInfo>& Mails = GetGameData().MailInfos_;
	const int32 Index = Mails.IndexOfByPredicate([MailId](const FMailInfo& M) { return M.MailID_ == MailId; });
	if (Index != INDEX_NONE)
	{
		Mails.RemoveAt(Index);
	}
}

void UQVPlayerDataManager::Update_MailState()
{
	// From the front: a mail without expiry ends the walk; an expired mail is dropped and the one
	// that moves into its place is looked at next.
	const FDateTime Now = GetGameServices().GetServerTime();
	TArray<FMailInfo>& Mails = GetGameData().MailInfos_;
	int32 Index = 0;
	while (Index < Mails.Num() && Mails[Index].expire_Date_.GetTicks() != 0)
	{
		if (IsExpired(Mails[Index], Now))
		{
			Mails.RemoveAt(Index);
		}
		else
		{
			++Index;
		}
	}
}

int64 UQVPlayerDataManager::GetMail_LastID() const
{
	int64 Last = 0;
	for (const FMailInfo& Mail : GetGameData().MailInfos_)
	{
		Last = FMath::Max(Last, Mail.MailID_);
	}
	return Last;
}
