// The development command that puts a mail into the mailbox of the offline server in process, as the
// server's own mail store holds it, and asks for the mail list at once so that the client lists it:
// qv.Dev.Mail [preset id] [item id] [count]. Preset 0 sends the server's own title and body (text
// that reaches the screen as text, markup and all); item 0 sends no attachment. qv.Dev.NewMember
// [day] shows the new-member attendance popup marked for a day, granting nothing.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwMailDev
{
	extern const TCHAR* Help;
	extern const TCHAR* NewMemberHelp;
	bool NewMemberCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print);
	// Registers qv.Dev.Mail and qv.Dev.NewMember (once).
	void Register();
	// Runs it; false (with the reason printed) when nothing was added.
	bool MailCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print);
}
