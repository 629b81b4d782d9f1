#pragma once
// The selection record of one pending purchase document: what the lists
// show, its key in its collection ("PU", "RS" or "FA" and the record
// number), and the document's full header, made on the first read (an
// inventory header for the source "IN", a fixed-asset one for any other) and
// loaded again only when the record number changed.
#include "records/HisCollection.h"

#include <QString>
#include <memory>

class IInvHeader;

class clsRR {
public:
    clsRR();
    ~clsRR();
    clsRR(const clsRR &) = delete;
    clsRR &operator=(const clsRR &) = delete;

    QString RRSource;   // "IN" inventory, "FA" fixed assets
    QString RecordNumber;
    QString Location;
    QString SupplierName;
    QString DocNum;
    QString TransDate;
    QString Total_Cost;
    QString RRNumber;
    QString SupplierID;
    QString PO_Inv;
    QString Remarks;
    QString PORecordNumber;
    QString PU_ID;
    QString TransNum;
    QString Key;

    IInvHeader &Header();
    void setHeader(std::shared_ptr<IInvHeader> header);

private:
    std::shared_ptr<IInvHeader> header_;
};

// The pending documents of one loading, in the server's order, keyed by Key.
using clsRRCollection = HisCollection<std::shared_ptr<clsRR>>;
