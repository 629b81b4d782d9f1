/*
 * Keeps the program's settings in one macro table and generates from it the enum, the definitions
 * and the plain getters, so that one added row reaches all of them. Typed values live in an array
 * indexed by the enum, and the raw rows of the last load in a hash by upper-cased code; the
 * property getters read the first, value(), flag() and has() the second. LoadParameters() fills
 * both and must run before the table's defaults count, since construction leaves non-constant
 * settings False, empty or 0. UpdateParameters() changes neither, so a saved setting shows only
 * after the next load.
 */
#pragma once
// The settings store over PARAMETERS: one row of the table below per setting
// (property, code, kind, default, reset rule). A load first returns every
// setting of reset rule Y to its default, then applies the shared rows and
// the site's rows of PARAMETERS (the site's last, so they win), the two
// signatories of SYS and the fall-backs. Settings of rule N keep what an
// earlier load gave them when no row sets them; rule K settings never change.
//
// Kinds: BT Boolean read as the text "True"/"False"; B Boolean; T text;
// I 16-bit whole number; BS Boolean whose property takes the site code;
// S text copied from SYS; C constant. A Boolean is on exactly when its value
// is "Y". Keep 1: an empty stored value leaves the default in place.
#include <QHash>
#include <QString>
#include <QVariant>

// X(property, code, kind, default, reset, keep)
#define ORL_SETTINGS(X)                                                                          \
    X(EnableAPLinkToJV, "ENABLEAPLINKTOJV", BT, "False", Y, 0)                                   \
    X(UseChkDateInChkVoucher, "USECHKDATEINCHKVOUCHER", BT, "False", Y, 0)                       \
    X(UseGrossComputationInAP, "USEGROSSCOMPUTATIONINAP", BT, "False", Y, 0)                     \
    X(EnableAdvanceCheckDate, "ENABLEADVANCECHECKDATE", BT, "False", Y, 0)                       \
    X(EnableZeroCVAmount, "ENABLEZEROCVAMOUNT", BT, "False", Y, 0)                               \
    X(EnableBuildEquity, "ENABLEBUILDEQUITY", BT, "False", Y, 0)                                 \
    X(EnableBuildPC, "ENABLEBUILDPC", BT, "False", Y, 0)                                         \
    X(EnableReadersFee, "ENABLEREADERSFEE", BT, "False", N, 0)                                   \
    X(FixedAssetCstCtr, "FIXEDASSETCSTCTR", T, "", Y, 0)                                         \
    X(EnableTradeReport, "ENABLETRADEREPORT", B, "False", Y, 0)                                  \
    X(EnableRevCodeDisc, "JOINTVENTUREDISCOUNT", B, "False", Y, 0)                               \
    X(Enable_GL_CashRecon, "ENABLE_GL_CASHRECON", B, "False", Y, 0)                              \
    X(Enable_GL_DailyRevReport, "ENABLE_GL_DAILYREVREPORT", B, "False", Y, 0)                    \
    X(EnableModeOfPayment, "ENABLEMODEOFPAYMENT", BS, "False", Y, 0)                             \
    X(EnableFileDept, "ENABLEFILEDEPT", BS, "False", Y, 0)                                       \
    X(EnableRevenueClass, "ENABLEREVENUECLASS", B, "False", Y, 0)                                \
    X(EnableGLAcctClass, "ENABLEGLACCTCLASS", B, "False", Y, 0)                                  \
    X(IsBankDepositInJV, "ISBANKDEPOSITINJV", B, "False", N, 0)                                  \
    X(UseSeparatePFSeries, "USESEPARATEPFSERIES", B, "False", N, 0)                              \
    X(IsInventoryBasedOnClassification, "ISINVENTORYBASEDONCLASSIFICATION", B, "False", N, 0)    \
    X(AdvancesToEmployeeCode, "ADVANCESTOEMPLOYEECODE", T, "", N, 0)                             \
    X(DoctorVendClass, "DOCTORVENDCLASS", T, "D", Y, 0)                                          \
    X(EnableDepositEntryDateUser, "ENABLEDEPOSITENTRYDATEUSER", B, "False", N, 0)                \
    X(AlwaysShowPrintDialog, "ALWAYSSHOWPRINTDIALOG", BS, "False", N, 0)                         \
    X(EnableCancelledChecksReport, "ENABLECANCELLEDCHECKSREPORT", B, "False", N, 0)              \
    X(AlwaysEnableTaxEntryInDisbursement, "ALWAYSENABLETAXENTRYINDISBURSEMENT", B, "False", N, 0) \
    X(EnableHospitalBatchUpload, "ENABLEHOSPITALBATCHUPLOAD", BS, "False", N, 0)                 \
    X(EnableMultipleTaxCodes, "ENABLEMULTIPLETAXCODES", B, "False", N, 0)                        \
    X(EnableVatInFixedAssetsApJournalEntry, "ENABLEVATINFIXEDASSETSAPJOURNALENTRY", B, "False", N, 0) \
    X(CapitalGoodsInputTaxCode, "CAPITALGOODSINPUTTAXCODE", T, "", N, 0)                         \
    X(EnablePFBankRemittanceExport, "ENABLEPFBANKREMITTANCEEXPORT", B, "False", N, 0)            \
    X(PFHouseCaseCode, "PFHOUSECASECODE", T, "", Y, 0)                                           \
    X(EnablePFHouseCase, "ENABLEPFHOUSECASE", B, "False", N, 0)                                  \
    X(FixedAssetCodeLink, "FIXEDASSETCODELINK", T, "CAT", Y, 0)                                  \
    X(PFBankChargeCode, "PFBANKCHARGECODE", T, "", N, 0)                                         \
    X(EnablePFBankCharge, "ENABLEPFBANKCHARGE", B, "False", N, 0)                                \
    X(EnablePFUploadDateRange, "ENABLEPFUPLOADDATERANGE", B, "False", N, 0)                      \
    X(EnableDiscountAccountsInAP, "ENABLEDISCOUNTACCOUNTSINAP", B, "True", Y, 0)                 \
    X(EnablePFHandling, "ENABLEPFHANDLING", B, "False", N, 0)                                    \
    X(EnableTransactionPosting, "ENABLETRANSACTIONPOSTING", B, "False", N, 0)                    \
    X(DepreciationCode, "DEPRECIATIONCODE", T, "", Y, 0)                                         \
    X(PFHandlingCode, "PFHANDLINGCODE", T, "", Y, 0)                                             \
    X(ReviewedByPosition, "REVIEWEDBYPOSITION", T, "", N, 0)                                     \
    X(UseInvoiceDateAsVoucherDate, "USEINVOICEDATEASVOUCHERDATE", B, "False", N, 0)              \
    X(DonationPurchaseType, "DONATIONPURCHASETYPE", T, "4", Y, 0)                                \
    X(FreeGoodsPurchaseType, "FREEGOODSPURCHASETYPE", T, "3", Y, 0)                              \
    X(EmergencyPurchaseType, "EMERGENCYPURCHASETYPE", T, "2", Y, 0)                              \
    X(RegularPurchaseType, "REGULARPURCHASETYPE", T, "1", Y, 0)                                  \
    X(IsInventoryBasedOnLocation, "ISINVENTORYBASEDONLOCATION", B, "False", N, 0)                \
    X(JVPrefix, "JVPREFIX", T, "", Y, 0)                                                         \
    X(JVFormat, "JVFORMAT", T, "0", Y, 1)                                                        \
    X(CVPrefix, "CVPREFIX", T, "", Y, 0)                                                         \
    X(VoucherFormat, "VOUCHERFORMAT", T, "000000", Y, 1)                                         \
    X(VoucherPrefix, "VOUCHERPREFIX", T, "", Y, 0)                                               \
    X(StaleChecksAPCode, "STALECHECKSAPCODE", T, "", Y, 0)                                       \
    X(EnableReportARSummaryAdjustments, "ENABLEREPORTARSUMMARYADJUSTMENTS", B, "False", N, 0)    \
    X(AdvancesToSupplierCode, "ADVANCESTOSUPPLIERCODE", T, "", Y, 0)                             \
    X(ApprovedByPosition, "APPROVEDBYPOSITION", T, "", N, 0)                                     \
    X(ApprovedBy, "", S, "", N, 0)                                                               \
    X(VerifiedByPosition, "VERIFIEDBYPOSITION", T, "", N, 0)                                     \
    X(VerifiedBy, "", S, "", N, 0)                                                               \
    X(NotedByPosition, "NOTEDBYPOSITION", T, "", N, 0)                                           \
    X(NotedBy, "NOTEDBY", T, "", N, 0)                                                           \
    X(EnableCVTaxComputationOverride, "ENABLECVTAXCOMPUTATIONOVERRIDE", B, "False", N, 0)        \
    X(DisplayInvoiceInCvEntry, "DISPLAYINVOICEINCVENTRY", B, "False", N, 0)                      \
    X(EnableReportARSummaryPaymentAllocation, "", C, "False", K, 0)                              \
    X(EnableBIR2307, "", C, "True", K, 0)                                                        \
    X(EnableMultipleRrInVoucher, "ENABLEMULTIPLERRINVOUCHER", B, "False", N, 0)                  \
    X(EnableManualEntryCvNumber, "ENABLEMANUALENTRYCVNUMBER", B, "False", N, 0)                  \
    X(EnableManualEntryApvNumber, "ENABLEMANUALENTRYAPVNUMBER", B, "False", N, 0)                \
    X(UseListCDB, "USELISTCDB", B, "True", Y, 0)                                                 \
    X(ReadersFeeAPCode, "READERSFEEAPCODE", T, "", Y, 0)                                         \
    X(CostOfServiceCode, "COSTOFSERVICECODE", T, "", N, 0)                                       \
    X(ReadersFeeCode, "READERSFEECODE", T, "", N, 0)                                             \
    X(EnablePFVoucher, "ENABLEPFVOUCHER", B, "False", N, 0)                                      \
    X(EnableDuplicateInvoiceInAPVEntry, "ENABLEDUPLICATEINVOICEINAPVENTRY", B, "False", N, 0)    \
    X(EnableAPVEntryReferenceForm, "ENABLEAPVENTRYREFERENCEFORM", B, "False", N, 0)              \
    X(EnableDueDateEntryInAP, "ENABLEDUEDATEENTRYINAP", B, "True", Y, 0)                         \
    X(EnableTermsEntryInAP, "ENABLETERMSENTRYINAP", B, "True", Y, 0)                             \
    X(EnablePayableTypeEntryInAP, "ENABLEPAYABLETYPEENTRYINAP", B, "True", Y, 0)                 \
    X(EnableCollectionGroupUpload, "ENABLECOLLECTIONGROUPUPLOAD", B, "False", N, 0)              \
    X(EnableCollectionUpload, "ENABLECOLLECTIONUPLOAD", B, "True", Y, 0)                         \
    X(EnableRevenueGroupUpload, "ENABLEREVENUEGROUPUPLOAD", B, "False", Y, 0)                    \
    X(EnableRevenueUpload, "ENABLEREVENUEUPLOAD", B, "True", Y, 0)                               \
    X(IsCheckMainEntry, "ISCHECKMAINENTRY", B, "False", N, 0)                                    \
    X(EnableWTaxEntryinAP, "ENABLEWTAXENTRYINAP", B, "False", N, 0)                              \
    X(ReportARDetailedPages, "REPORTARDETAILEDPAGES", I, "1", Y, 0)                              \
    X(ReportCDDetailedPages, "REPORTCDDETAILEDPAGES", I, "1", Y, 0)                              \
    X(ReportAPDetailedPages, "REPORTAPDETAILEDPAGES", I, "1", Y, 0)                              \
    X(ReportVAT, "REPORTVAT", T, "VAT.rpt", Y, 0)                                                \
    X(DrWTaxCode, "DRWTAXCODE", T, "", Y, 0)                                                     \
    X(DrPayableCode, "DRPAYABLECODE", T, "", Y, 0)                                               \
    X(DrPayablePHICCode, "DRPAYABLEPHIC", T, "", Y, 0)                                           \
    X(EnableAPApplyCredits, "ENABLEAPAPPLYCREDITS", B, "False", N, 0)                            \
    X(EnableReportFixedAssetSchedule, "ENABLEREPORTFIXEDASSETSCHEDULE", B, "False", N, 0)        \
    X(EnableReportRefVerification, "ENABLEREPORTREFVERIFICATION", B, "False", N, 0)              \
    X(EnableReportAdjustmentAP, "ENABLEREPORTADJUSTMENTAP", B, "False", N, 0)                    \
    X(ReportAccountsPayableAging, "REPORTACCOUNTSPAYABLEAGING", T, "ReportAccountsPayableAging.rpt", Y, 0) \
    X(EnableReportARPatients, "ENABLEREPORTARPATIENTS", B, "False", N, 0)                        \
    X(EnableEntryDiscountEntryInAP, "ENABLEENTRYDISCOUNTENTRYINAP", B, "False", N, 0)            \
    X(PrintJVBatchFormat, "PRINTJVBATCHFORMAT", T, "JVDMM-###-YY", Y, 0)                         \
    X(EnableReportInventoryCSR, "ENABLEREPORTINVENTORYCSR", B, "False", N, 0)                    \
    X(EnableReportPharamcyInventory, "ENABLEREPORTPHARAMCYINVENTORY", B, "False", N, 0)          \
    X(PrintCVNoFormat, "PRINTCVNOFORMAT", T, "DMM-###-YY", Y, 0)                                 \
    X(PrintVoucherFormat, "PRINTVOUCHERFORMAT", T, "APDMM-###-YY", Y, 0)                         \
    X(ChkRegisterDateVersion, "CHKREGISTERDATEVERSION", T, "1", Y, 0)                            \
    X(EnableRefundRateEntry, "ENABLEREFUNDRATEENTRY", B, "False", N, 0)                          \
    X(EnableAPOthersEntry, "ENABLEAPOTHERSENTRY", B, "False", N, 0)                              \
    X(ReviewedBy, "REVIEWNAME", T, "", Y, 0)                                                     \
    X(CheckedBy, "BOTTREASNAME", T, "", Y, 0)                                                    \
    X(EnablePharmacyCollectionUpload, "ENABLEPHARMACYCOLLECTIONUPLOAD", B, "False", N, 0)        \
    X(ARDetailedReportVersion, "ARDETAILEDREPORTVERSION", T, "2", Y, 0)                          \
    X(EnableDailyCheckClearing, "ENABLEDAILYCHECKCLEARING", B, "False", N, 0)                    \
    X(DischargeCode, "DISCHARGECODE", T, "", Y, 0)                                               \
    X(BIRVendorID, "BIRVENDORID", T, "", Y, 0)                                                   \
    X(UsePrintCVNo, "USEPRINTCVNO", B, "False", N, 0)                                            \
    X(CVParticularsFromAP, "CVPARTICULARSFROMAP", B, "False", N, 0)                              \
    X(APSuppliersParticulars, "APSUPPLIERSPARTICULARS", T, "", Y, 0)                             \
    X(DonationCode, "DONATIONCODE", T, "", Y, 0)                                                 \
    X(CRBDetailedReportVersion, "CRBDETAILEDREPORTVERSION", T, "2", Y, 0)                        \
    X(EnableAPDetailedSundry, "ENABLEAPDETAILEDSUNDRY", B, "False", N, 0)                        \
    X(EnableCDBDetailedSundry, "ENABLECDBDETAILEDSUNDRY", B, "False", N, 0)                      \
    X(UsePrintJVBatch, "USEPRINTJVBATCH", B, "False", N, 0)                                      \
    X(EnableCheckEndorsement, "ENABLECHECKENDORSEMENT", B, "False", N, 0)                        \
    X(FreeGoodsCode, "FREEGOODSCODE", T, "", Y, 0)                                               \
    X(FreeGoodsFACode, "FREEGOODSFACODE", T, "", Y, 0)                                           \
    X(UsePrintVoucher, "USEPRINTVOUCHER", B, "False", N, 0)                                      \
    X(ChkVoucherVersion, "CHKVOUCHERVERSION", T, "", Y, 0)                                       \
    X(EnablePayeeEditing, "ENABLEPAYEEEDITING", B, "False", N, 0)                                \
    X(EnableDebitMemo, "ENABLEDEBITMEMO", B, "False", Y, 0)                                      \
    X(CVFormat, "CVFORMAT", T, "000000", Y, 1)                                                   \
    X(CheckFormat, "CHECKFORMAT", T, "000000", Y, 1)                                             \
    X(Enable_GL_BS2, "ENABLE_GL_BS2", B, "True", Y, 0)                                           \
    X(Enable_GL_ISRep4, "ENABLE_GL_ISREP4", B, "True", Y, 0)                                     \
    X(Enable_GL_ISRep3, "ENABLE_GL_ISREP3", B, "True", Y, 0)                                     \
    X(Enable_GL_ISRep2, "ENABLE_GL_ISREP2", B, "True", Y, 0)                                     \
    X(Enable_GL_ATL, "", B, "True", Y, 0)                                                        \
    X(StockWDAcct, "STOCKWDACCT", T, "", Y, 0)                                                   \
    X(PurchaseDiscountCode, "PURCHASEDISCOUNTCODE", T, "", Y, 0)                                 \
    X(IsDirectCheckRelease, "ISDIRECTCHECKRELEASE", B, "False", Y, 0)                            \
    X(RevenueSeparateInOutMapping, "REVINOUT", B, "False", N, 0)                                 \
    X(ReportAPVoucher, "REPORTAPVOUCHER", T, "ReportAPVoucher.rpt", Y, 1)                        \
    X(EnablePFPHIC, "ENABLEPFPHIC", B, "False", N, 0)

// One object holds the settings of one site at a time. Loading a second site into the same object
// is not the same as starting with a fresh one: settings of rule N carry over where the second
// site has no row and no shared row exists. If EnablePFVoucher was turned on by the first site's
// row, it stays on after such a load, while a fresh object would have it False.
class clsParameters {
public:
    // The kind decides three things: how apply() reads a stored text, how the default text is
    // converted, and which ORL_ACC_ macro makes the getter. A new kind therefore needs a case in
    // apply(), a macro of the same suffix below and, if it holds a Boolean, a place in isBoolean()
    // in clsParameters.cpp.
    enum class Kind { BT, B, T, I, BS, S, C };
    // Y settings go back to their default at the start of each load, so deleting a row restores
    // the default at the next one. N settings are not touched there: deleting the row of an N
    // setting leaves its last value standing for as long as the object lives. K settings are given
    // their value by the constructor.
    enum class Reset { Y, N, K };
    // An Id is the setting's position in the table and the index into both values_ and the
    // definitions. Inserting or moving a row renumbers the ids after it, which is harmless inside
    // the program because all users are rebuilt from the same table, but the number must not be
    // stored anywhere.
    enum class Id {
// Takes all six columns because the table passes them to whatever macro it is given; only the name
// is used here. The trailing comma lets Count follow the last setting.
#define ORL_SETTING_ID(name, code, kind, def, reset, keep) name,
        // Expands to EnableAPLinkToJV = 0, UseChkDateInChkVoucher = 1 and so on. Count comes last
        // and thus equals the number of settings; it sizes values_ and ends the loops, and is not
        // itself a setting. An enumerator added after it would have no slot in values_.
        ORL_SETTINGS(ORL_SETTING_ID)
#undef ORL_SETTING_ID
        Count
    };
    // One row of the table as data, with its fields in the order in which the expansion in
    // clsParameters.cpp fills them; reordering them here breaks that initializer. The texts are
    // string literals, so the pointers stay valid for the whole run and a Definition may be copied
    // freely.
    struct Definition {
        // The getter's name as text. It can differ from the code: ReviewedBy is stored under
        // REVIEWNAME and EnableRevCodeDisc under JOINTVENTUREDISCOUNT, so value() and
        // UpdateParameters() need the code, not this name.
        const char *property;
        const char *code;   // "" when no row sets the setting
        // Must suit defaultValue: the default is converted by this kind, so a text default under a
        // Boolean kind would simply come out False.
        Kind kind;
        // Always written as text, whatever the kind: "True" or "False" for Booleans, digits for
        // whole numbers, the text itself otherwise. It takes effect at a load for rule Y and at
        // construction for rule K; for rule N it is never applied, and such a setting starts
        // False, empty or 0 instead.
        const char *defaultValue;
        // Settings without a code depend on this rule alone or on SYS. Enable_GL_ATL, for one, has
        // no code and rule Y: it is False after construction and True after a load, and no row can
        // change that.
        Reset reset;
        // Looked at for text settings only. It suits values such as number formats or report
        // files, where an empty text would be of no use; VoucherFormat keeps "000000" when its row
        // is empty, while VoucherPrefix may be blanked.
        bool keepDefaultWhenEmpty;
    };
    // The table of settings, in interface order.
    static const Definition &definition(Id id);

    // Gives each slot a value of its kind, so the getters can be called before a load, though what
    // they return then is not the table's default.
    clsParameters();

    // Can be called again at any time to pick up changed rows. It overwrites in place, so an error
    // raised part of the way through leaves some settings new and others at their default or
    // earlier value.
    void LoadParameters(const QString &client);
    // Writes to the database only. The caller has to run LoadParameters() afterwards for the
    // getters and value() to return the new value, which is also when the text is converted and
    // checked: a page count out of range is raised there, not here.
    void UpdateParameters(const QString &code, const QString &value, const QString &description);

    // The properties, one per setting of the table.
#define ORL_ACC_BT(n) QString n() const { return boolValue(Id::n) ? QStringLiteral("True") : QStringLiteral("False"); }
// Returns a real bool, unlike the BT getters above, whose "True" or "False" text has to be
// compared and not tested.
#define ORL_ACC_B(n) bool n() const { return boolValue(Id::n); }
#define ORL_ACC_T(n) QString n() const { return textValue(Id::n); }
// Same getter as for T; the kinds differ only in where the value comes from, as apply() ignores S
// settings.
#define ORL_ACC_S(n) QString n() const { return textValue(Id::n); }
// The slot holds an int. Narrowing to 16 bits loses nothing, because apply() raises Overflow
// outside -32768 to 32767 before storing.
#define ORL_ACC_I(n) qint16 n() const { return qint16(values_[int(Id::n)].toInt()); }
// Left empty on purpose: these getters take the site code and are written out by hand below. A
// further BS setting in the table gets no getter until one is added there.
#define ORL_ACC_BS(n)
// Also empty, since the constants have their getters written by hand below.
#define ORL_ACC_C(n)
#define ORL_SETTING_ACC(name, code, kind, def, reset, keep) ORL_ACC_##kind(name)
    // Each row turns into one member function named after the property, or into nothing for BS and
    // C. Renaming a property in the table thus renames its getter and breaks its callers at
    // compile time.
    ORL_SETTINGS(ORL_SETTING_ACC)
#undef ORL_SETTING_ACC
#undef ORL_ACC_BT
#undef ORL_ACC_B
#undef ORL_ACC_T
#undef ORL_ACC_S
#undef ORL_ACC_I
#undef ORL_ACC_BS
#undef ORL_ACC_C

    // The four that take the site code (every caller passes module1::Client).
    bool EnableModeOfPayment(const QString &) const { return boolValue(Id::EnableModeOfPayment); }
    // The site code is not used: the rows were already chosen by site when they were loaded.
    bool EnableFileDept(const QString &) const { return boolValue(Id::EnableFileDept); }
    // The argument can decide the answer by itself here, so pass the site the settings were loaded
    // for.
    bool AlwaysShowPrintDialog(const QString &client) const;
    bool EnableHospitalBatchUpload(const QString &client) const;
    // Fixed in the code, not read from values_. The table row repeats the same value as its
    // default, so a change has to be made in both places.
    bool EnableReportARSummaryPaymentAllocation() const { return false; }
    bool EnableBIR2307() const { return true; }

    // The two that callers may set; a later row sets them again.
    void setEnableCancelledChecksReport(bool on) { values_[int(Id::EnableCancelledChecksReport)] = on; }
    // Rule N applies, so what a caller sets here survives a reload unless a shared or site row for
    // the code exists.
    void setAlwaysEnableTaxEntryInDisbursement(bool on) { values_[int(Id::AlwaysEnableTaxEntryInDisbursement)] = on; }

    // The raw value of any code as the last load read it ("" when absent).
    QString value(const QString &code) const;
    // A "Y"/"N" value: on exactly when "Y".
    bool flag(const QString &code) const { return value(code) == QStringLiteral("Y"); }
    // True also for a row whose value is empty, and for codes the table does not know. Case does
    // not matter, as the keys are upper-cased when loaded and the code is here.
    bool has(const QString &code) const { return rows_.contains(code.toUpper()); }
    // The site of the last load that finished; empty before the first. A load that raises does not
    // change it.
    const QString &client() const { return client_; }

private:
    // Meant for Boolean kinds only. On a text setting QVariant would convert the text, and a
    // format such as "000000" would come out true.
    bool boolValue(Id id) const { return values_[int(id)].toBool(); }
    QString textValue(Id id) const { return values_[int(id)].toString(); }
    // Converts one stored text by the setting's kind and writes its slot. Called once per matching
    // row, shared rows before the site's, so for one code the last call decides, except where an
    // empty text is told to keep what is there.
    void apply(Id id, const QString &value);

    // One slot per setting, holding a bool, an int or a QString by its kind. An index of Id::Count
    // lies outside the array.
    QVariant values_[int(Id::Count)];
    // The stored texts by upper-cased code, before any conversion. Defaults, fall-backs and the
    // setters do not reach it, so it can differ from the typed value: DrPayableCode() may return
    // the cash account while value() gives an empty text.
    QHash<QString, QString> rows_;
    // Written together with rows_ at the end of the read, so the two belong to the same load.
    QString client_;
};
