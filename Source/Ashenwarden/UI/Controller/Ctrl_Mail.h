// UCtrl_Mail and UData_Mail: the mailbox's view records. The controller makes one record per held
// mail, in the order of the game record's mail list, after the player data has dropped the expired
// ones; the mail screen rebuilds them when it opens and after each take, and lists a copy. A record
// holds a copy of its mail, not a reference into the game record. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVGameData.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UData_Mail : public UObject
{
	AW_CLASS(UData_Mail, UObject)

public:
	void SetData(FMailInfo MailInfo) { MailInfo_ = MoveTemp(MailInfo); }
	const FMailInfo& GetMailInfo() const { return MailInfo_; }

private:
	FMailInfo MailInfo_;
};

class UCtrl_Mail : public UObject
{
	AW_CLASS(UCtrl_Mail, UObject)

public:
	void Init() {}
	// Drops the expired mails of the player data, then refills the records from its mail list:
	// records already made are reused in place, only missing ones are made, surplus ones are cut
	// from the end.
	void Make_MailDatas();
	// A record of the last rebuild holds the mail (taken mails count until the next rebuild).
	bool HasMail(int64 MailID) const;

	TArray<TObjectPtr<UData_Mail>> MailData_List;
};
