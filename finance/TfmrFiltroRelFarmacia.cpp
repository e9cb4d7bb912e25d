/*
 * Asks for a period, a product, an entity and a lot, and prints the pharmacy movements that match.
 * The number given to SetTipoListagem steers the rest: the layout, the report model and the
 * movement letter in the query. ExecutaRelatorio checks the dates, fills m_consulta through
 * MontaConsulta and hands the data to the report, whose events call back into this form for the
 * title, period and filter texts. The form must therefore outlive the printing.
 */
#include "finance/TfmrFiltroRelFarmacia.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/PesquisasFarmacia.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormPrincipal.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>

namespace {
constexpr int kCampo = 150;
constexpr int kLinha = 27;

// Works on a copy and drops each ampersand, so "&Lote" becomes "Lote".
QString semAtalho(const QString& t) {
    QString s = t;
    return s.remove(QLatin1Char('&'));
}
}  // namespace

TfmrFiltroRelFarmacia::TfmrFiltroRelFarmacia(QWidget* dono, TvdConnection* conexao) : TfvdFormFiltroRelBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fmrFiltroRelFarmacia"));
    setWindowTitle(QStringLiteral("Listagem"));
    stOperacaoTela->setText(windowTitle());
    QWidget* pai = vdPanel1 ? vdPanel1 : this;
    gbDados = new TGroupBox(QStringLiteral(" Filtros para a listagem "), pai);
    gbDados->setObjectName(QStringLiteral("gbDados"));
    // Room for four rows: 4 * 27 + 30 gives 138 pixels. SetTipoListagem uses the same sum with
    // three rows, so the two must change together.
    gbDados->setGeometry(12, 40, 520, 4 * kLinha + 30);
    daInicial = CriaControle<TvdDate>(gbDados, "daInicial", 100);
    stData = CriaRotulo(gbDados, "stData", QStringLiteral("&Data"), daInicial, 16, 24, 120, kCampo, true);
    auto* seta = new QLabel(QStringLiteral("-->"), gbDados);
    seta->setGeometry(kCampo + 106, 26, 24, 18);
    daFinal = CriaControle<TvdDate>(gbDados, "daFinal", 100);
    daFinal->move(kCampo + 134, 24);
    seVacina = CriaControle<TvdSearch>(gbDados, "seVacina", 340);
    stVacina = CriaRotulo(gbDados, "stVacina", QStringLiteral("&Vacina/Medicamento"), seVacina, 16, 24 + kLinha, 130, kCampo, true);
    seEntidade = CriaControle<TvdSearch>(gbDados, "seEntidade", 340);
    stEntidade = CriaRotulo(gbDados, "stEntidade", QStringLiteral("&Fornecedor"), seEntidade, 16, 24 + 2 * kLinha, 130, kCampo);
    seLote = CriaControle<TvdSearch>(gbDados, "seLote", 340);
    stLote = CriaRotulo(gbDados, "stLote", QStringLiteral("&Lote"), seLote, 16, 24 + 3 * kLinha, 130, kCampo);
    ConfiguraPesquisaVacinaFarmacia(seVacina);
    seVacina->SetvdFormName(QString());
    mrSQLFirebird.RetornaVacinas(seVacina->Config.vdSQL, QStringLiteral("A"), {}, {}, QStringLiteral("flTipo DESC, nmVacina"), false, false);
    QStringList entidades;
    mrSQLFirebird.RetornaEntidades(entidades, false, false, false);
    seEntidade->Config.vdSQL = entidades;
    ConfiguraPesquisaEntidade(seEntidade, QStringLiteral("T"));
    // Comes after ConfiguraPesquisaEntidade so that these qualified columns stand, whatever that
    // call set.
    seEntidade->Config.vdSearchFields = {QStringLiteral("E.cdEntidade"), QStringLiteral("E.nmEntidade")};
    seEntidade->SetvdFormName(QString());
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    AplicaPresetPesquisa(seLote, lote);
    mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, {}, QStringLiteral("3,4,5,6,F"), {}, true, 0);
    for (TvdSearch* s : {seVacina, seEntidade, seLote}) s->SetvdConnection(&Base().Conexao());
    // Created once and reused by each run; MontaConsulta dereferences it without a test.
    m_consulta = std::make_unique<TvdQuery>(&Base().Conexao());
    // A window of its own above the screen that opens it, not a piece of the main window.
    setWindowFlags(Qt::Dialog);
    if (auto* faixa = findChild<QWidget*>(QStringLiteral("shpCinzaEscurro"))) faixa->resize(560, faixa->height());
    stOperacaoTela->resize(540, stOperacaoTela->height());
    // Last, because the button positions derive from the final size of gbDados.
    dispoe();
}

void TfmrFiltroRelFarmacia::showEvent(QShowEvent* e) {
    TfvdFormFiltroRelBase2002::showEvent(e);
    // in the middle of the area below the main window's menu
    const QRect area = AreaJanelas(this);
    // Takes half the form's size from the centre of the area. With the centre at (640, 400) and a
    // form of 556 by 230, rect().center() is (277, 114) and the form goes to (363, 286). An empty
    // area leaves the form where it is.
    if (!area.isEmpty()) move(area.center() - rect().center());
    EncaixaJanela(this);
}

// Places the buttons 12 pixels under the group and fixes the form's size to match. With four rows
// the group ends at 178, the buttons go to 190 and the form is 230 high; with three rows those are
// 151, 163 and 203. Call it whenever gbDados changes height, since a fixed size does not follow by
// itself.
void TfmrFiltroRelFarmacia::dispoe() {
    const int y = gbDados->y() + gbDados->height() + 12;
    btVisualizar->move(260, y);
    btImprimir->move(355, y);
    btCancelar->move(450, y);
    setFixedSize(556, y + 40);
}

// Defaulted here and not in the class body because destroying the owned query needs the full
// TvdQuery type, which this unit includes.
TfmrFiltroRelFarmacia::~TfmrFiltroRelFarmacia() = default;

// Can be called again with another number: each value is set for both cases, so going from 3 back
// to 1 restores the entity row and the taller group.
void TfmrFiltroRelFarmacia::SetTipoListagem(int tipo) {
    m_tipo = tipo;
    // the adjustments have no entity
    const bool entidade = tipo != 3;
    stEntidade->setVisible(entidade);
    seEntidade->setVisible(entidade);
    // An entity chosen under an earlier kind is dropped with its field, so it does not reappear
    // when the row comes back.
    if (!entidade) seEntidade->Clear();
    // The lot takes over the entity's row when that is hidden: 78 pixels from the top instead of
    // 105.
    stLote->move(16, entidade ? 24 + 3 * kLinha : 24 + 2 * kLinha);
    seLote->move(kCampo, stLote->y());
    gbDados->resize(gbDados->width(), (entidade ? 4 : 3) * kLinha + 30);
    dispoe();
}

void TfmrFiltroRelFarmacia::SetTitulo(const QString& titulo) {
    m_titulo = titulo;
    setWindowTitle(titulo);
    stOperacaoTela->setText(titulo);
}

// The mark makes the first letter the shortcut, so the caption should come without one.
// TextoFiltros strips it again for the report.
void TfmrFiltroRelFarmacia::SetCaptionEntidade(const QString& caption) { stEntidade->setText(QLatin1Char('&') + caption); }

// An invalid date leaves its field as it is, so one end can be set alone, but this can't blank a
// field.
void TfmrFiltroRelFarmacia::SetPeriodo(const QDate& inicio, const QDate& fim) {
    if (inicio.isValid()) daInicial->SetData(inicio);
    if (fim.isValid()) daFinal->SetData(fim);
}

QString TfmrFiltroRelFarmacia::Modelo() const {
    return m_tipo == 3 ? QStringLiteral("mrListagemFarmaciaAcerto.rtm") : QStringLiteral("mrListagemFarmacia.rtm");
}

// 3 gives A and 2 gives V; any other number, including one not foreseen, falls to C.
QString TfmrFiltroRelFarmacia::LetraMovimento() const {
    return m_tipo == 3 ? QStringLiteral("A") : m_tipo == 2 ? QStringLiteral("V") : QStringLiteral("C");
}

// A blank date is passed as a null QDate and a hidden entity as an empty code. The lot needs no
// such test, as this form does not hide it.
void TfmrFiltroRelFarmacia::MontaConsulta() {
    const auto data = [](TvdDate* d) { return d->text().trimmed().isEmpty() ? QDate() : d->GetData(); };
    const QString entidade = seEntidade->isHidden() ? QString() : CodigoEscolhido(seEntidade, "cdEntidade");
    mrSQLFirebird.RetornaMovimentosVacina(*m_consulta, {}, data(daInicial), data(daFinal), CodigoEscolhido(seVacina, "cdVacina"),
                                          entidade, CodigoEscolhido(seLote, "cdLote"), LetraMovimento(), true);
}

QString TfmrFiltroRelFarmacia::TextoPeriodo() const {
    const auto data = [](TvdDate* d) { return d->text().trimmed().isEmpty() ? QDate() : d->GetData(); };
    return RetornaTextoPeriodoRebanho(data(daInicial), data(daFinal));
}

// Joins the filled filters, skipping hidden or blank ones. With only a product X and a lot 12
// typed, it gives "Vacina/Medicamento: X - Lote: 12"; with nothing filled, it is empty.
QString TfmrFiltroRelFarmacia::TextoFiltros() const {
    QStringList partes;
    for (auto [st, se] : {std::pair{stVacina, seVacina}, std::pair{stEntidade, seEntidade}, std::pair{stLote, seLote}})
        if (!se->isHidden() && !se->text().trimmed().isEmpty()) partes << semAtalho(st->text()) + QStringLiteral(": ") + se->text().trimmed();
    return partes.join(QStringLiteral(" - "));
}

// The callbacks capture this and read the controls when the report asks, not when they are
// registered. A filter changed in between would show in the heading but not in data already
// queried.
void TfmrFiltroRelFarmacia::RegistraEventos(TRelatorio& r) const {
    r.RegistraEvento(QStringLiteral("eventoGetTituloRelatorio"), [this](TComponenteImpresso& c) { c.texto = TextoTitulo(); });
    r.RegistraEvento(QStringLiteral("eventoGetPeriodoRelatorio"), [this](TComponenteImpresso& c) { c.texto = TextoPeriodo(); });
    r.RegistraEvento(QStringLiteral("eventoGetFiltrosRelatorio"), [this](TComponenteImpresso& c) { c.texto = TextoFiltros(); });
}

void TfmrFiltroRelFarmacia::ExecutaRelatorio() {
    // Names a class above the direct base, so an override in TfvdFormFiltroRelBase2002 would not
    // run.
    TfvdFormCustomRelGrafBase::ExecutaRelatorio();
    // The order is checked only when both ends are typed, since an open end can't contradict the
    // other. The same day twice passes; the 10th to the 9th of a month is stopped.
    if (!daFinal->text().trimmed().isEmpty() && !daInicial->text().trimmed().isEmpty() && daFinal->GetData() < daInicial->GetData()) {
        ::MensagemErro(QStringLiteral("A data %p não pode ser maior do que a data %p."), {Traduz(QStringLiteral("inicial")), Traduz(QStringLiteral("final"))});
        daInicial->setFocus(Qt::OtherFocusReason);
        // The user has already seen the message, so the exception only has to end the run before
        // anything is queried or printed.
        throw EAbortSilencioso();
    }
    TCursorEspera espera;
    MontaConsulta();
    Base().TituloRelatorio = m_titulo;
    Base().ImprimeDataSet(ConjuntoDaConsulta(*m_consulta), Modelo(), [this](TRelatorio& r) { RegistraEventos(r); });
}
