/*
 * Moves sows to another room and pen, one at a time or, in the derived form, as a marked group.
 * The single form shows the sow and her present place from the loaded record and writes the new
 * place through GravaLocalizacaoMatriz. The group form reuses the same controls for another job:
 * the present room and pen filter a temporary table, a sow looked up is marked there, and saving
 * moves the marked ones in one call. Since the marks live in that table, Reabre starts the marking
 * over.
 */
#include "events/sows/TfmrCadMovMatrizIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/text/Traduz.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QLabel>

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;

TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo, int x, int y, int largura = 80) {
    auto* s = new TvdStaticText(texto, p);
    s->setObjectName(QString::fromLatin1(nome));
    s->setGeometry(x, y, largura, 21);
    s->SetFocusControl(campo);
    s->vdGenero = geFeminino;
    // The field keeps its size and goes 4 px after the label: with x 20 and the default width of
    // 80 it starts at 104. The group form repeats that offset by hand as 20 + 84.
    campo->move(x + largura + 4, y);
    return s;
}

void configuraSala(TvdSearch* s, int fase, bool cadastro) {
    TPresetPesquisa p;
    ConfiguraPesquisaSala(p, RetornaNomeFase(fase));
    p.vdPrimaryKeyName = QStringLiteral("cdSala");
    // An empty form name leaves the lookup without a registration form: the present room is there
    // for display, while a new room may be registered on the spot.
    p.vdFormName = cadastro ? QStringLiteral("fmrCadSalaIAE") : QString();
    QStringList sql;
    mrSQLFirebird.RetornaSalasFase(sql, QString::number(fase));
    p.vdSQL = sql.join(QLatin1Char('\n'));
    AplicaPresetPesquisa(s, p);
    s->Config.vdSQL = sql;
}
}  // namespace

TfmrCadMovMatrizIAE::TfmrCadMovMatrizIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrCadMovMatrizIAE"));
    setWindowTitle(QStringLiteral("Localização da Matriz"));
    resize(420, 250);
    QWidget* p = vdPanel1;

    seMatriz = CriaControle<TvdSearch>(p, "seMatriz", 150);
    stMatriz = rotulo(p, "stMatriz", QStringLiteral("Matri&z"), seMatriz, 20, kTopo);
    stMatriz->SetvdRequiredField(true);

    gbAtencao = new TGroupBox(QStringLiteral("Localização atual"), p);
    gbAtencao->setObjectName(QStringLiteral("gbAtencao"));
    gbAtencao->setGeometry(12, kTopo + 32, 390, 58);
    seSalaAtual = CriaControle<TvdSearch>(gbAtencao, "seSalaAtual", 130);
    stSala = rotulo(gbAtencao, "stSala", QStringLiteral("Localização"), seSalaAtual, 8, 24, 72);
    stSala->SetvdRequiredField(true);
    edBaiaAtual = CriaControle<TvdEdit>(gbAtencao, "edBaiaAtual", 60);
    edBaiaAtual->setMaxLength(10);
    stBaiaAtual = rotulo(gbAtencao, "stBaiaAtual", QStringLiteral("Baia"), edBaiaAtual, 285, 24, 36);

    gbNova = new TGroupBox(QStringLiteral("Nova localização"), p);
    gbNova->setObjectName(QStringLiteral("gbNova"));
    gbNova->setGeometry(12, kTopo + 98, 390, 58);
    seNovaSala = CriaControle<TvdSearch>(gbNova, "seNovaSala", 130);
    stNovaSala = rotulo(gbNova, "stNovaSala", QStringLiteral("Localização"), seNovaSala, 8, 24, 72);
    stNovaSala->SetvdRequiredField(true);
    edNovaBaia = CriaControle<TvdEdit>(gbNova, "edNovaBaia", 60);
    // Unlike the present pen, this one is written to the database, so its length limit is taken
    // from the nuBaia column and not from a fixed number.
    LimitaPelaColuna(edNovaBaia, QStringLiteral("emrMatriz"), QStringLiteral("nuBaia"));
    stBaia = rotulo(gbNova, "stBaia", QStringLiteral("Baia"), edNovaBaia, 285, 24, 36);
    seNovaSala->EventosCadastro.vdOnAfterCreateForm = [this](QObject*, QWidget* f) { seSalavdOnAfterCreateForm(f); };
    seNovaSala->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    PrimeiroControle = seNovaSala;
}

QString TfmrCadMovMatrizIAE::CodigoPesquisa(TvdSearch* s, const char* campo) const {
    const TvdField f = s->RetornaCampo(QString::fromLatin1(campo));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

// In phase 1 the form works on the sow's own row, in other phases on her farrowing. Either record
// has to carry cdMatriz, which PreencheCampos and GravaDados read by name.
void TfmrCadMovMatrizIAE::SetaInfoTabela() {
    if (cdFase == 1) {
        SetNomeTabela(QStringLiteral("emrMatriz"));
        SetCampoChave(QStringLiteral("cdMatriz"));
    } else {
        SetNomeTabela(QStringLiteral("emrParto"));
        SetCampoChave(QStringLiteral("cdParto"));
    }
    ControleChave = nullptr;
}

// The lookups need their connection and presets before the base call. The present place is
// disabled afterwards, since here the user changes just the new one; the group form turns those
// controls on again.
void TfmrCadMovMatrizIAE::PreparaTela() {
    for (TvdSearch* s : {seMatriz, seSalaAtual, seNovaSala}) s->SetvdConnection(Ciclo.Conexao());
    TPresetPesquisa m;
    m.vdTableName = QStringLiteral("emrMatriz");
    m.vdPrimaryKeyName = QStringLiteral("cdMatriz");
    ConfiguraPesquisaMatriz(m, Traduz(QStringLiteral("Matrizes Gestantes")), {}, true,
                            {QStringLiteral("nuCiclos;Ciclo;35"), QStringLiteral("EstadoReprodutivo;Estado Reprod.;100")});
    AplicaPresetPesquisa(seMatriz, m);
    configuraSala(seSalaAtual, cdFase, false);
    configuraSala(seNovaSala, cdFase, true);
    // the record is copied into the lookups during the base preparation
    TfmrFormConfirmarCancelarCadFase::PreparaTela();
    for (QWidget* w : {static_cast<QWidget*>(seMatriz), static_cast<QWidget*>(seSalaAtual), static_cast<QWidget*>(edBaiaAtual)})
        w->setEnabled(false);
}

void TfmrCadMovMatrizIAE::PreencheCampos() {
    TfmrFormConfirmarCancelarCadFase::PreencheCampos();
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdQuery& d = *dsDadosCad;
    const QString cdMatriz = d.FieldByName(QStringLiteral("cdMatriz")).AsString().trimmed();
    TmrCustomSQL::TFiltroMatrizesSelecao f;
    // The lookup's query is narrowed to this one sow, gilts included, so finding her does not
    // depend on the general list set up in PreparaTela.
    f.cdMatriz = cdMatriz;
    f.marras = true;
    QStringList sql;
    mrSQLFirebird.RetornaMatrizesSelecao(sql, f);
    seMatriz->Config.vdSQL = sql;
    seMatriz->Config.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
    seMatriz->PesquisaCodigo(cdMatriz);
    // The record may come without these columns, hence FindField and the Existe test before
    // IsNull. A missing or null room leaves the lookup alone, while a missing or null pen empties
    // the edit.
    const TvdField sala = d.FindField(QStringLiteral("cdSala"));
    if (sala.Existe() && !sala.IsNull()) seSalaAtual->PesquisaCodigo(sala.AsString().trimmed());
    const TvdField baia = d.FindField(QStringLiteral("nuBaia"));
    edBaiaAtual->setText(baia.Existe() && !baia.IsNull() ? baia.AsString().trimmed() : QString());
}

// Reads the row held by the sow lookup, so PreencheCampos must have found her first; a null state
// counts as not gestating.
bool TfmrCadMovMatrizIAE::MatrizGestante() {
    const TvdField e = seMatriz->RetornaCampo(QStringLiteral("flEstadoReprodutivo"));
    return !e.IsNull() && e.AsString().trimmed() == QLatin1String("G");
}

void TfmrCadMovMatrizIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    const auto t = TmrCustomSQL::TabelaLocalizacaoMatriz(cdFase, MatrizGestante(), false);
    const TvdQuery& d = *dsDadosCad;
    const TvdField chave = d.FindField(t.chave);
    const QString valor = chave.Existe() && !chave.IsNull() ? chave.AsString().trimmed() : QString();
    const QString cdMatriz = d.FieldByName(QStringLiteral("cdMatriz")).AsString().trimmed();
    // When the table chosen for the phase is keyed by the sow herself, her code serves as both
    // arguments; otherwise the key is taken from the record, and is empty if the record lacks that
    // field. Column names are compared without regard to case.
    mrSQLFirebird.GravaLocalizacaoMatriz(qyGeral(), t, t.chave.compare(QLatin1String("cdMatriz"), Qt::CaseInsensitive) == 0 ? cdMatriz : valor,
                                         cdMatriz, CodigoPesquisa(seNovaSala, "cdSala"), edNovaBaia->text());
}

void TfmrCadMovMatrizIAE::seSalavdOnAfterCreateForm(QWidget* form) {
    if (auto* sala = qobject_cast<TfmrCadSalaIAE*>(form))
        ConfiguraCadastroSala(sala, {cdFase == 2 ? QStringLiteral("P") : QStringLiteral("C")});
}

// ---- group ----------------------------------------------------------------------------------

TfmrMovMatrizGrupoIAE::TfmrMovMatrizGrupoIAE(QWidget* parent) : TfmrCadMovMatrizIAE(parent) {
    // Rearranges the inherited controls: the present place moves to the top as a filter, the sow
    // lookup goes below it, and the grid and counters fill the space before the new place.
    setObjectName(QStringLiteral("fmrMovMatrizGrupoIAE"));
    setWindowTitle(QStringLiteral("Mudança de localização"));
    QWidget* p = vdPanel1;
    stMatriz->SetvdRequiredField(false);
    // a sow without a room yet is listed with no current room: she can be placed too
    stSala->SetvdRequiredField(false);
    gbAtencao->move(gbAtencao->x(), kTopo);
    stMatriz->move(20, kTopo + 66);
    seMatriz->move(20 + 84, kTopo + 66);
    vdDBGrid1 = new TvdDBGrid(p);
    vdDBGrid1->setObjectName(QStringLiteral("vdDBGrid1"));
    vdDBGrid1->setGeometry(12, kTopo + 94, 390, 220);
    vdDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    vdDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vdDBGrid1->vdOnGravaCheck = [](int, const QString&, const QString&) {};  // marked through the lookup only
    lbTotalDisponivel = new QLabel(QStringLiteral("Total: "), p);
    lbTotalDisponivel->setObjectName(QStringLiteral("lbTotalDisponivel"));
    lbTotalDisponivel->setGeometry(12, kTopo + 318, 150, 18);
    lbMarcadas = new QLabel(QStringLiteral("Marcadas:"), p);
    lbMarcadas->setObjectName(QStringLiteral("lbMarcadas"));
    lbMarcadas->setGeometry(250, kTopo + 318, 150, 18);
    gbNova->move(gbNova->x(), kTopo + 342);
    resize(420, kTopo + 342 + 58 + 80);
    seSalaAtual->vdAfterLookup = [this](QObject*) { seSalaAtualvdAfterLookup(); };
    seMatriz->vdAfterLookup = [this](QObject*) { seMatrizvdAfterLookup(); };
    PrimeiroControle = seSalaAtual;
}

TfmrMovMatrizGrupoIAE::~TfmrMovMatrizGrupoIAE() = default;

void TfmrMovMatrizGrupoIAE::FormCreate() {
    TfmrCadMovMatrizIAE::FormCreate();
    Ciclo.GravaLogAtivo = false;  // the sows' rows are moved, no record of its own is written
    qyAux.SetConnection(Ciclo.Conexao());
    // abreGrade and the marking both build their SQL on this name, so it must be resolved before
    // PreparaTela calls Reabre.
    m_tabela = RetornaTabelaTemp(QStringLiteral("LocalizacaoMatriz"));
    vdDBGrid1->SetDataSet(&qyAux);
    vdDBGrid1->Columns().clear();
    vdDBGrid1->AddColumn(QStringLiteral("Matriz"), Traduz(QStringLiteral("Matriz")), 110);
    vdDBGrid1->AddColumn(QStringLiteral("Ciclo"), Traduz(QStringLiteral("Ciclo")), 40);
    vdDBGrid1->AddColumn(QStringLiteral("Dias"), Traduz(QStringLiteral("Dias")), 40);
    vdDBGrid1->AddColumn(QStringLiteral("nmSala"), Traduz(QStringLiteral("Localização")), 110);
    vdDBGrid1->AddColumn(QStringLiteral("flMarcar"), Traduz(QStringLiteral("Marcar")), 50).vdColStyle = vdcosCheckbox;
}

void TfmrMovMatrizGrupoIAE::PreparaTela() {
    // Runs first because the parent sets up the sow lookup its own way and disables the three
    // controls; both are overridden below.
    TfmrCadMovMatrizIAE::PreparaTela();
    qyAux.SetConnection(Ciclo.Conexao());
    TPresetPesquisa m;
    m.vdTableName = QStringLiteral("emrMatriz");
    m.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
    ConfiguraPesquisaMatriz(m, Traduz(QStringLiteral("Matrizes Lactantes")), {}, true, {QStringLiteral("nuCiclos;Ciclo;35")});
    AplicaPresetPesquisa(seMatriz, m);
    QStringList sql;
    mrSQLFirebird.RetornaMatrizesParaDesmame(sql, {}, {}, 1);
    seMatriz->Config.vdSQL = sql;
    seMatriz->Config.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
    seSalaAtual->SetvdFormName(QString());
    for (QWidget* w : {static_cast<QWidget*>(seMatriz), static_cast<QWidget*>(seSalaAtual), static_cast<QWidget*>(edBaiaAtual)})
        w->setEnabled(true);
    Reabre();
}

// Rereads the work table, which is how new marks reach the grid. When a sow is given, her row is
// made current and scrolled into view; an empty code or a missing cdMatriz column skips the
// search.
void TfmrMovMatrizGrupoIAE::abreGrade(const QString& cdMatrizAtual) {
    qyAux.Close();
    qyAux.SQL() = QStringList{QStringLiteral("SELECT * FROM ") + m_tabela + QStringLiteral(" ORDER BY dtMediaNascimento, Matriz")};
    qyAux.Open();
    vdDBGrid1->SetDataSet(&qyAux);
    vdDBGrid1->AplicaColunas();
    const int c = qyAux.IndiceCampo(QStringLiteral("cdMatriz"));
    for (int i = 0; c >= 0 && !cdMatrizAtual.isEmpty() && i < qyAux.RecordCount(); ++i)
        if (qyAux.Valor(i, c).toString().trimmed() == cdMatrizAtual) {
            qyAux.MoveTo(i);
            vdDBGrid1->setCurrentIndex(vdDBGrid1->model()->index(i, 0));
            vdDBGrid1->scrollTo(vdDBGrid1->currentIndex());
        }
}

// Clearing must come before filling, or the sows of the previous room would stay listed. It also
// drops marks not yet saved, so their counter is blanked. An empty room code is passed on as it
// is.
void TfmrMovMatrizGrupoIAE::Reabre() {
    TCursorEspera espera;
    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("LocalizacaoMatriz"));
    mrSQLFirebird.PreencheLocalizacaoMatriz(qyGeral(), CodigoPesquisa(seSalaAtual, "cdSala"), edBaiaAtual->text());
    abreGrade();
    lbTotalDisponivel->setText(Traduz(QStringLiteral("Total")) + QStringLiteral(": ") + QString::number(qyAux.RecordCount()));
    lbMarcadas->clear();
}

void TfmrMovMatrizGrupoIAE::seSalaAtualvdAfterLookup() { Reabre(); }

void TfmrMovMatrizGrupoIAE::seMatrizvdAfterLookup() {
    const QString cdMatriz = CodigoPesquisa(seMatriz, "cdMatriz");
    if (cdMatriz.isEmpty()) return;
    qyGeral().Close();
    // Setting S on a sow already marked changes nothing, and a sow who is not in the work table
    // matches no row.
    qyGeral().SQL() = QStringList{QStringLiteral("UPDATE ") + m_tabela + QStringLiteral(" SET flMarcar = 'S' WHERE cdMatriz = ") +
                                  TmrCustomSQL::CodigoSQL(cdMatriz)};
    qyGeral().ExecSQL();
    // Counted from the table, not added up, so repeats do not inflate it: looking up two listed
    // sows and then the second one again still shows 2.
    qyGeral().SQL() = QStringList{QStringLiteral("SELECT COUNT(*) AS Marcadas FROM ") + m_tabela + QStringLiteral(" WHERE flMarcar = 'S'")};
    qyGeral().Open();
    const int marcadas = qyGeral().Fields(0).AsInteger();
    qyGeral().Close();
    lbMarcadas->setText(Traduz(QStringLiteral("Marcadas")) + QStringLiteral(": ") + QString::number(marcadas));
    abreGrade(cdMatriz);
    // Focus returns with the text selected, so the next sow can be typed straight over this one.
    seMatriz->setFocus(Qt::OtherFocusReason);
    seMatriz->selectAll();
}

// No list of sows is passed: the marks in the work table say who moves. That is why Reabre, which
// wipes them, comes after the update. The parent's single-record save is not called.
void TfmrMovMatrizGrupoIAE::GravaDados() {
    const auto t = TmrCustomSQL::TabelaLocalizacaoMatriz(cdFase, false, true);
    mrSQLFirebird.AtualizaLocalizacaoMatrizes(qyGeral(), t.tabela, t.chave, CodigoPesquisa(seNovaSala, "cdSala"), edNovaBaia->text());
    Reabre();
}
