/*
 * Builds and drives the entry form for a vaccine or medicine dose used on a lot in one phase. The
 * constructor lays out the controls, and PreparaTela binds both lookups to the cycle's connection
 * and gives them queries that depend on cdFase and on the mode. PreencheCampos loads a stored row,
 * ValidaCamposObrigatorios hands the controls to the movement check, and GravaDados copies them
 * into one structure that mrSQLFirebird writes. Phases 7 and 9 work on the farm's one fixed lot,
 * so there the lot is chosen in code and its row is hidden.
 */
#include "events/lots/TfmrLancVacina.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"
#include "events/lots/ValidaMovimentacao.h"
#include "registrations/PesquisaVacinaFase.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QLabel>

namespace {
// Pixel grid: labels start at x 20, fields at x 150 and rows are 27 apart. kEncolhe is how far the
// lower rows move up when the lot row is hidden.
constexpr int kRotulo = 20, kCampo = 150, kLinha = 27, kEncolhe = 25;
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 18;

TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo, int y) {
    return CriaRotulo(p, nome, texto, campo, kRotulo, y, 125, kCampo);
}

// NULL and blank columns both come back as an empty string, so callers have one case to test.
QString campo(TvdQuery& q, const char* nome) {
    const TvdField f = q.FieldByName(QString::fromLatin1(nome));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}
}  // namespace

TfmrLancVacina::TfmrLancVacina(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrLancVacina"));
    setWindowTitle(QStringLiteral("Vacina/Medicamento"));
    QWidget* p = vdPanel1;
    int y = kTopo;
    seVacina = CriaControle<TvdSearch>(p, "seVacina", 230);
    stVacina = rotulo(p, "stVacina", QStringLiteral("&Vacina/Medicamento"), seVacina, y);
    stVacina->vdGenero = geFeminino;
    stVacina->SetvdRequiredField(true);
    lbUnidade = new QLabel(p);
    lbUnidade->setObjectName(QStringLiteral("lbUnidade"));
    seVacina->vdAfterLookup = [this](QObject*) { seVacinavdAfterLookup(); };
    // The base handler still runs first, then the registration form is prepared for the phase. The
    // lambda captures this, so cdFase is read when that form opens, not when the constructor runs.
    seVacina->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) {
        eventoOnAfterCreateForm(o, f);
        PreparaCadastroVacinaFase(f, cdFase);
    };
    seVacina->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    seLote = CriaControle<TvdSearch>(p, "seLote", 230);
    // The row advance happens inside the argument list, here and in the rows below. Moving or
    // removing one of these calls shifts each row after it.
    stLote = rotulo(p, "stLote", QStringLiteral("&Lote"), seLote, y += kLinha);
    daLancamento = CriaControle<TvdDate>(p, "daLancamento", 100);
    stLancamento = rotulo(p, "stLancamento", QStringLiteral("&Data do lançamento"), daLancamento, y += kLinha);
    stLancamento->vdGenero = geFeminino;
    stLancamento->SetvdRequiredField(true);
    qtVacina = CriaNumero(p, "qtVacina", 1, 100);
    stQuantidade = rotulo(p, "stQuantidade", QStringLiteral("&Quantidade"), qtVacina, y += kLinha);
    stQuantidade->vdGenero = geFeminino;
    stQuantidade->SetvdRequiredField(true);
    // Must stay between the quantity row and the next one, because it uses the y of the quantity
    // row; x is 150 + 108 = 258.
    lbUnidade->setGeometry(kCampo + 108, y + 3, 120, 16);
    edLoteVacina = CriaControle<TvdEdit>(p, "edLoteVacina", 130);
    stLoteVacina = rotulo(p, "stLoteVacina", QStringLiteral("Lo&te Vac./Med."), edLoteVacina, y += kLinha);
    daValidadeVacina = CriaControle<TvdDate>(p, "daValidadeVacina", 100);
    stValidade = rotulo(p, "stValidade", QStringLiteral("Data Validade"), daValidadeVacina, y += kLinha);
    stValidade->vdGenero = geFeminino;
    // Both dates share one exit handler, which tells them apart by the pointer. The pointer is
    // captured by value because the loop variable is gone when the event fires.
    for (TvdDate* d : {daLancamento, daValidadeVacina}) d->OnExit = [this, d](QObject*) { daLancamentoExit(d); };
    resize(470, y + kLinha + 70);
    PrimeiroControle = seVacina;
}

void TfmrLancVacina::FormCreate() {
    TfmrFormConfirmarCancelarCadFase::FormCreate();
    lbUnidade->clear();
}

void TfmrLancVacina::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrLancamentoVacina"));
    SetCampoChave(QStringLiteral("cdLancamentoVacina"));
    // No control holds the key: GravaDados takes it from Codigo() on insertion and from
    // PegaValorChave() otherwise.
    ControleChave = nullptr;
}

// Phases 3 to 6 list themselves, the later ones up to 6, and H and F, so a lot that has since
// moved on can still receive a late entry. Any other phase lists only its own number: 7 gives "7".
QString TfmrLancVacina::SituacoesLote(int fase) {
    switch (fase) {
    case 3: return QStringLiteral("3,4,5,6,H,F");
    case 4: return QStringLiteral("4,5,6,H,F");
    case 5: return QStringLiteral("5,6,H,F");
    case 6: return QStringLiteral("6,H,F");
    default: return QString::number(fase);
    }
}

// Sets only the lookup's SQL. PreparaTela calls it after applying the preset, so that this query
// is the one that stays.
void TfmrLancVacina::ConfiguraPesquisaLoteVacina() {
    const bool hospital = ContextoGranja.flHospital == QLatin1String("V") || cdFase == 9;
    const QString fase = QString::number(cdFase);
    if (Operacao() == QLatin1Char('I')) {
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, fase, SituacoesLote(cdFase), {}, hospital, 3);
    } else {
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, LoteDoRegistro(), fase, {}, {}, hospital, 3);
        seLote->setEnabled(false);
    }
}

void TfmrLancVacina::PreparaTela() {
    GaranteCriacao();
    TvdConnection* conexao = Ciclo.Conexao();
    seVacina->SetvdConnection(conexao);
    seLote->SetvdConnection(conexao);
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    AplicaPresetPesquisa(seLote, lote);
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    ConfiguraPesquisaLoteVacina();
    qtVacina->SetvdDecimals(ContextoGranja.nuCasasDecQtCompraVacina);
    ConfiguraPesquisaVacinaFase(seVacina, cdFase);
    TfmrFormConfirmarCancelarCadFase::PreparaTela();
    // Runs after the base class has prepared the screen, so no integrity entry set there remains
    // on the query in mode E.
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity.clear();
    if (cdFase == 7 || cdFase == 9) {
        seVacina->vdSearchFormCaption = Traduz(QStringLiteral("Vacinas/Medicamentos"));
        if (Operacao() == QLatin1Char('I')) {
            const qint64 empresa = vdAplicacao.GetEmpresa().toLongLong();
            const qint64 fixo = cdFase == 7 ? LoteDesclassificadosDaGranja(empresa) : LoteHospitalDaGranja(empresa);
            // The phase query set earlier is replaced by one for the fixed lot before
            // PesquisaCodigo looks that code up.
            mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, QString::number(fixo), QString::number(cdFase), {}, {}, true, 3);
            seLote->PesquisaCodigo(QString::number(fixo));
        }
        stLote->hide();
        seLote->hide();
        // Preparing the screen again must not move the rows up another 25 pixels, hence the flag.
        // Only direct children of the panel are moved, since a nested widget already follows its
        // parent; the 5-pixel margin leaves controls nearly level with the lot label where they
        // are.
        if (!m_encolhido) {
            m_encolhido = true;
            for (QWidget* w : vdPanel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (w->y() > stLote->y() + 5) w->move(w->x(), w->y() - kEncolhe);
            resize(width(), height() - kEncolhe);
        }
    }
    // Today is proposed only when the field holds no valid date, so a date already there, which
    // LimpaCampos leaves alone, is not overwritten.
    if (Operacao() == QLatin1Char('I') && !daLancamento->GetData().isValid()) daLancamento->SetData(HojePrograma());
}

// With an empty key or no matching row the controls stay as they were. NULL columns are skipped
// too, except the product's batch, which becomes empty text.
void TfmrLancVacina::PreencheCampos() {
    const QString chave = PegaValorChave();
    if (chave.isEmpty()) return;
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT * FROM emrLancamentoVacina WHERE cdLancamentoVacina = ") + TmrCustomSQL::CodigoSQL(chave);
    q.Open();
    if (q.IsEmpty()) return;
    const QString vacina = campo(q, "cdVacina"), lote = campo(q, "cdLote");
    if (!vacina.isEmpty()) seVacina->PesquisaCodigo(vacina);
    if (!lote.isEmpty()) seLote->PesquisaCodigo(lote);
    if (!q.FieldByName(QStringLiteral("dtLancamento")).IsNull()) daLancamento->SetData(q.FieldByName(QStringLiteral("dtLancamento")).AsDate());
    // The ledger keeps a use as a negative quantity, and the screen shows it without the sign:
    // -12.5 appears as 12.5.
    if (!q.FieldByName(QStringLiteral("qtVacina")).IsNull()) qtVacina->SetValor(qAbs(q.FieldByName(QStringLiteral("qtVacina")).AsFloat()));
    if (!q.FieldByName(QStringLiteral("dtValidadeVacina")).IsNull())
        daValidadeVacina->SetData(q.FieldByName(QStringLiteral("dtValidadeVacina")).AsDate());
    edLoteVacina->setText(campo(q, "loteVacina"));
}

void TfmrLancVacina::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadFase::ValidaCamposObrigatorios();
    // A failed check shows its message and throws, so nothing after this call runs. In phases 7
    // and 9 it returns at once, because the lot lookup is hidden.
    ValidaMovimentacaoProdutoFase(seVacina, QString::number(cdFase), seLote, &qyGeral(), daLancamento, vdAplicacao.GetEmpresa());
}

void TfmrLancVacina::GravaDados() {
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    TmrCustomSQL::TLancamentoVacinaLote l;
    l.cdEmpresa = vdAplicacao.GetEmpresa();
    l.cdVacina = CodigoEscolhido(seVacina, "cdVacina");
    l.cdLote = CodigoEscolhido(seLote, "cdLote");
    l.cdFase = cdFase;
    l.dtLancamento = daLancamento->GetData();
    l.quantidade = qtVacina->GetValor();
    l.loteVacina = edLoteVacina->text();
    l.dtValidadeVacina = daValidadeVacina->GetData();
    const bool insercao = Operacao() == QLatin1Char('I');
    mrSQLFirebird.GravaLancamentoVacinaLote(qyGeral(), insercao ? QLatin1Char('I') : QLatin1Char('A'),
                                            insercao ? Codigo() : PegaValorChave(), l);
}

void TfmrLancVacina::LimpaCampos() {
    LimpaAlertas();
    seVacina->Clear();
    qtVacina->Clear();
    edLoteVacina->clear();
    daValidadeVacina->clear();
    lbUnidade->clear();
    // The fixed lot of phases 7 and 9 must survive the clearing, since the user cannot choose it
    // again in a hidden lookup. The launch date is also kept.
    if (cdFase != 7 && cdFase != 9) seLote->Clear();
}

// The plural is made by adding an "s", so a unit "dose" is shown as "doses"; without a unit the
// label is emptied.
void TfmrLancVacina::seVacinavdAfterLookup() {
    const TvdField unidade = seVacina->RetornaCampo(QStringLiteral("unidadeConsumo"));
    const QString u = unidade.IsNull() ? QString() : unidade.AsString().trimmed();
    lbUnidade->setText(u.isEmpty() ? QString() : u + QStringLiteral("s"));
}

void TfmrLancVacina::daLancamentoExit(TvdDate* sender) {
    // Leaving a date by way of the cancel button skips the check, so that no message stands
    // between the user and cancelling. The expiry date passes through here unchecked, as it may
    // well lie in the future.
    if (btCancelar && btCancelar->hasFocus()) return;
    if (sender == daLancamento && daLancamento->GetData().isValid()) ValidaDataFutura(daLancamento);
}
