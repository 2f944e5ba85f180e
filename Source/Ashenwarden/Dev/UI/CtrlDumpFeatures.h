// The sections of ctrl.dump for the shop, the rankings and the mailbox: "products [store kind]" lists the product
// records as the store reads them (id, name, store tab, price texts, buy count and limit, buy state),
// "offers" the open limited-time offers (offer id, product sold now, price text, menu key, time
// left), "ranking [content]" the ranking records of a content and "mail" rebuilds the mail records as the mail screen does and lists them.
// Beside them the commands of the store's buy button (ctrl.buy) and the mail screen's take buttons
// (ctrl.mail.take).
#pragma once

namespace AwCtrlDumpFeatures
{
	void AddSections();
}
