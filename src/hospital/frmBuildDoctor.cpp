/*
 * Configures the shared VendorLinkWindow for doctors and registers the result as a window.
 * doctorShape holds everything particular to doctors, and the constructor passes it to the base;
 * no loading or saving is done here.
 */
#include "hospital/frmBuildDoctor.h"

#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

namespace {
// Besides captions, these strings name procedures, tables and columns, so they must match the
// database exactly. DoctorID is given three times because the list, the link table VENDDOCTOR and
// the file BUILD_FILE.tbCoDoctor each have their own setting.
VendorLinkWindow::Shape doctorShape()
{
    VendorLinkWindow::Shape s;
    s.name = "frmBuildDoctor";
    s.caption = QStringLiteral("Doctors");
    s.heading = QStringLiteral("Doctor File");
    s.editTab = QStringLiteral("Edit/Add");
    s.searchLabel = QStringLiteral("SEARCH :");
    s.codeLabel = QStringLiteral("Code :");
    s.descriptionLabel = QStringLiteral("Description :");
    s.vendorLabel = QStringLiteral("Vendor ID :");
    s.listProcedure = QStringLiteral("sp_Load_Doctors");
    s.nameColumn = QStringLiteral("Doctor");
    s.codeColumn = QStringLiteral("DoctorID");
    s.wideColumn = 3600;
    s.doctor = true;
    s.linkTable = QStringLiteral("VENDDOCTOR");
    s.linkColumn = QStringLiteral("DoctorID");
    s.countColumn = QStringLiteral("DoctorCodeCount");
    s.saveProcedure = QStringLiteral("sp_Update_Vend_Doctor");
    s.file = QStringLiteral("BUILD_FILE.tbCoDoctor");
    s.fileColumn = QStringLiteral("DoctorID");
    s.fileWord = QStringLiteral("doctor file");
    s.logWord = QStringLiteral("Doctor: ");
    return s;
}

const orl::forms::WindowDef frmBuildDoctorWindow("frmBuildDoctor", [](QWidget *parent) {
    frmBuildDoctor w(parent);
    orl::forms::ShowModal(&w);
});
} // namespace

frmBuildDoctor::frmBuildDoctor(QWidget *parent) : VendorLinkWindow(doctorShape(), parent) {}

void orl_register_hospital_frmBuildDoctor()
{
    orl::forms::registerWindow(frmBuildDoctorWindow);
}
