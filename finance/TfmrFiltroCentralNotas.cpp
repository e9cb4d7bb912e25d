/*
 * Adds a choice between all notes and one given note to the base period dialog. The radio pair and
 * the search box seNota are kept in step: text in the box selects the single-note radio, and an
 * empty box selects the other. Loading, checking and clearing run the base step first and then
 * handle the note. The choice is stored in cdNota alone, where null or blank means all notes.
 */
#include "finance/TfmrFiltroCentralNotas.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"
#include "ui/util/FormHelpers.h"

#include <QLineEdit>

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 140;
}

TfvdFiltroCentralNotas::TfvdFiltroCentralNotas(QWidget* parent) : TfvdFiltroBaseData(parent) {
    setObjectName(QStringLiteral("fvdFiltroCentralNotas"));
    gbNota = new TGroupBox(QStringLiteral(" Mostrar na tela "), vdPanel1);
    gbNota->setObjectName(QStringLiteral("gbNota"));
    gbNota->setGeometry(12, kTopo, 456, 104);
    raTodasNotas = new TvdRadioButton(QStringLiteral("todas as notas"), gbNota);
    raTodasNotas->setObjectName(QStringLiteral("raTodasNotas"));
    raTodasNotas->setGeometry(12, 20, 300, 20);
    raTodasNotas->setChecked(true);
    raNotaEspecifica = new TvdRadioButton(QStringLiteral("apenas a nota selecionada abaixo"), gbNota);
    raNotaEspecifica->setObjectName(QStringLiteral("raNotaEspecifica"));
    raNotaEspecifica->setGeometry(12, 44, 300, 20);
    seNota = CriaControle<TvdSearch>(gbNota, "seNota", 260);
    stNota = CriaRotulo(gbNota, "stNota", QStringLiteral("Número da nota"), seNota, 30, 70, 120, 130);
    // clicked comes from the user and not from setChecked, so the setChecked in seNotaExit does
    // not come back here and wipe the box.
    connect(raTodasNotas, &QAbstractButton::clicked, this, [this] { seNota->Clear(); });
    seNota->vdAfterLookup = [this](QObject*) { seNotaExit(); };
    seNota->vdOnClear = [this](QObject*) { seNotaExit(); };
    // The height is the group's top, its 104 pixels and 60 more below it; the width grows to 480
    // when the base is narrower.
    resize(width() < 480 ? 480 : width(), kTopo + 104 + 60);
}

void TfvdFiltroCentralNotas::FormCreate() {
    TfvdFiltroBaseData::FormCreate();
    ConfiguraPesquisaNota(seNota, {});
    // Newest notes come first, and notes of the same day are ordered by number.
    seNota->Config.vdSQL = ListaSQL::SQLNotas({}, QStringLiteral("dtNota DESC, nuNota"), {}, {});
    seNota->SetvdFormName(QString());
    seNota->SetvdConnection(qyFiltro->Connection());
}

void TfvdFiltroCentralNotas::DefineTabelaFiltro() {
    SetTabelaFiltro(QStringLiteral("evdFiltroCentralNotas"), QStringLiteral("cdFiltroCentralNotas"));
}

// The text decides, not a found code, so ValidaFiltro still has to check that a code was chosen.
void TfvdFiltroCentralNotas::seNotaExit() {
    (seNota->text().trimmed().isEmpty() ? raTodasNotas : raNotaEspecifica)->setChecked(true);
}

void TfvdFiltroCentralNotas::CarregaFiltro() {
    TfvdFiltroBaseData::CarregaFiltro();
    // The field is looked up only on an open query with a row; otherwise an empty TvdField stands
    // in, and the next test stops before reading it.
    const TvdField nota = qyFiltro->Active() && !qyFiltro->IsEmpty() ? qyFiltro->FindField(QStringLiteral("cdNota")) : TvdField();
    if (qyFiltro->Active() && !qyFiltro->IsEmpty() && !nota.IsNull() && !nota.AsString().trimmed().isEmpty()) {
        seNota->PesquisaCodigo(nota.AsString().trimmed());
        // Set explicitly, so the saved choice shows whatever the lookup finds.
        raNotaEspecifica->setChecked(true);
    } else {
        raTodasNotas->setChecked(true);
    }
    gbNota->setFocus();
}

void TfvdFiltroCentralNotas::ValidaFiltro() {
    TfvdFiltroBaseData::ValidaFiltro();
    if (raNotaEspecifica->isChecked() && CodigoEscolhido(seNota, "cdNota").isEmpty())
        Recusa({MsgFiltroNotaEspecifica, {}, QStringLiteral("seNota")});
}

void TfvdFiltroCentralNotas::GravaFiltroComplementar() {
    // A code still in the box is dropped unless the single-note radio is on, so the column is
    // emptied and CarregaFiltro then shows all notes.
    const QString nota = raNotaEspecifica->isChecked() ? CodigoEscolhido(seNota, "cdNota") : QString();
    TvdQuery q(qyFiltro->Connection());
    // User and farm together pick the row, so one user keeps a separate note for each farm.
    mrSQLFirebird.SQLUpdate(q, QStringLiteral("evdFiltroCentralNotas"), {{QStringLiteral("cdNota"), TmrCustomSQL::CodigoOuNulo(nota)}},
                            {{QStringLiteral("cdUsuario"), TmrCustomSQL::CodigoSQL(UsuarioFiltro())},
                             {QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(EmpresaFiltro())}});
}

void TfvdFiltroCentralNotas::LimpaCampos() {
    TfvdFiltroBaseData::LimpaCampos();
    seNota->Clear();
    raTodasNotas->setChecked(true);
}

TfmrFiltroCentralNotas::TfmrFiltroCentralNotas(QWidget* parent) : TfvdFiltroCentralNotas(parent) {
    setObjectName(QStringLiteral("fmrFiltroCentralNotas"));
}
