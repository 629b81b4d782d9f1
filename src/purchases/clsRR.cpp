/*
 * Supplies the header that belongs to a selected record, building it on first use and loading it
 * again when RecordNumber has changed.
 */
#include "purchases/clsRR.h"

#include "core/module1.h"
#include "purchases/clsFAHeader.h"
#include "purchases/clsInvHeader.h"

clsRR::clsRR() = default;
clsRR::~clsRR() = default;

IInvHeader &clsRR::Header()
{
    if (!header_) {
        // Every source other than IN, an empty one included, gets a fixed-asset header.
        if (RRSource == u"IN")
            header_ = std::make_shared<clsInvHeader>();
        else
            header_ = std::make_shared<clsFAHeader>();
    }
    if (header_->RecordNumber != RecordNumber)
        header_->Load(*module1::Connection, RecordNumber);
    return *header_;
}

void clsRR::setHeader(std::shared_ptr<IInvHeader> header)
{
    header_ = std::move(header);
}
