/*
 * Keeps a purchase header's fields and makes its lines, location and supplier on first use. Each
 * getter compares the held object's key with the header's and reloads that same object when they
 * differ, so references handed out earlier see the new contents.
 */
#include "purchases/IInvHeader.h"

#include "purchases/clsInvLocation.h"
#include "purchases/clsSupplier.h"

IInvHeader::IInvHeader() = default;
IInvHeader::~IInvHeader() = default;

IInvReferences &IInvHeader::References()
{
    if (!references_)
        references_ = makeReferences();
    // The first line, Item(1), speaks for the whole list; Count is tested first because an empty
    // list has none.
    if (references_->Count() > 0 && references_->Item(1).RecordNumber == RecordNumber)
        return *references_;
    references_->Load(RecordNumber, SupplierID, SummaryCode);
    return *references_;
}

clsInvLocation &IInvHeader::Location()
{
    if (!location_)
        location_ = std::make_shared<clsInvLocation>();
    if (location_->LocationID != LocationID)
        location_->Load(LocationID);
    return *location_;
}

clsSupplier &IInvHeader::Supplier()
{
    if (!supplier_)
        supplier_ = std::make_shared<clsSupplier>();
    if (supplier_->SupplierID != SupplierID)
        supplier_->Search(SupplierID);
    return *supplier_;
}

// The linked objects stay; their getters notice the changed keys.
void IInvHeader::reset()
{
    RecordNumber.clear();
    SupplierID.clear();
    SupplierName.clear();
    SummaryCode.clear();
    TransNum.clear();
    InvoiceDate = QDate();
    PONumber.clear();
    RRNumber.clear();
    LocationID.clear();
    LocationName.clear();
    PUID = 0;
    TermsID = 0;
    Amount = orl::Money();
    Description.clear();
    VendorID.clear();
    ATC.clear();
    CstCtr.clear();
    InputTaxCode.clear();
}
