/*
 * Extends the saved period dialog with days ahead, the situation of the accounts, one account and
 * its linked notes; the swine form adds a single note. DefineOperacao switches the account list
 * and captions between expenses ('S') and revenues, and has to run after FormCreate, which resets
 * the list, and before FormShow, which uses the title. Filtro reads the controls into a
 * TFiltroMovFinanceira and MostraFiltro does the reverse; loading, validating and saving all work
 * through that structure.
 */
#include "finance/TfmrFiltroMovFinanceira.h"

#include "core/db/vdQuery.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <functional>

namespace {
constexpr int kTopoOpcoes = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 140;
// The options group is 64 pixels high, which leaves a gap of 6 before the account group.
constexpr int kTopoConta = kTopoOpcoes + 70;

}  // namespace

TfvdFiltroMovFinanceira::TfvdFiltroMovFinanceira(QWidget* parent) : TfvdFiltroBaseData(parent) {
    setObjectName(QStringLiteral("fvdFiltroMovFinanceira"));
    resize(480, kTopoConta + 140 + 60);
    // The base label is reworded to lead into the second box, so the line reads on through
    // DiasDepois to its own "dias".
    stDias->setText(QStringLiteral("dias e/ou dos próximos"));
    stDias->setGeometry(156, 22, 150, 17);
    DiasDepois = new TvdMoney(gbPeriodo);
    DiasDepois->setObjectName(QStringLiteral("DiasDepois"));
    DiasDepois->SetvdDecimals(0);
    // An empty box is a valid state: MostraFiltro leaves it blank when the filter has no days
    // ahead.
    DiasDepois->SetvdPermitionToEmpty(true);
    DiasDepois->SetMaxLength(5);
    DiasDepois->setGeometry(308, 20, 50, 21);
    stDiasDepois = new TvdLabel(QStringLiteral("dias"), gbPeriodo);
    stDiasDepois->setObjectName(QStringLiteral("stDiasDepois"));
    stDiasDepois->setGeometry(364, 22, 40, 17);
    Opcoes = new TvdRadioGroup(vdPanel1);
    Opcoes->setObjectName(QStringLiteral("Opcoes"));
    Opcoes->SetCaption(QStringLiteral(" Mostrar as movimentações de "));
    // Filtro copies the item index straight into situacao, so these captions must stay in the
    // order of the SituacaoFiltro values.
    Opcoes->SetItems({QStringLiteral("Contas em aberto, atrasadas"), QStringLiteral("Contas em aberto, não atrasadas"),
                      QStringLiteral("Contas quitadas"), QStringLiteral("Todas as contas")});
    Opcoes->SetColumns(2);
    Opcoes->SetItemIndex(SituacaoFiltro::Todas);
    Opcoes->setGeometry(12, kTopoOpcoes, 456, 64);
    gbConta = new TGroupBox(QStringLiteral(" Mostrar na tela os lançamentos "), vdPanel1);
    gbConta->setObjectName(QStringLiteral("gbConta"));
    gbConta->setGeometry(12, kTopoConta, 456, 132);
    raTodasContas = new TvdRadioButton(QStringLiteral("de todas as contas financeiras"), gbConta);
    raTodasContas->setObjectName(QStringLiteral("raTodasContas"));
    raTodasContas->setGeometry(10, 20, 400, 21);
    raTodasContas->setChecked(true);
    raContaEspecifica = new TvdRadioButton(QStringLiteral("apenas da conta financeira selecionada abaixo"), gbConta);
    raContaEspecifica->setObjectName(QStringLiteral("raContaEspecifica"));
    raContaEspecifica->setGeometry(10, 44, 400, 21);
    seNomeConta = CriaControle<TvdSearch>(gbConta, "seNomeConta", 300);
    stConta = CriaRotulo(gbConta, "stConta", QStringLiteral("Conta financeira"), seNomeConta, 28, 70, 110, 140);
    cbIncluirNota = new TvdCheckBox(QStringLiteral("Incluir as notas vinculadas a essa receita"), gbConta);
    cbIncluirNota->setObjectName(QStringLiteral("cbIncluirNota"));
    cbIncluirNota->setGeometry(28, 96, 400, 21);
    // Starts disabled because no account is entered yet; seNomeContaChange enables it once there
    // is text.
    cbIncluirNota->setEnabled(false);
    seNomeConta->Config.vdTableName = QStringLiteral("evdConta");
    seNomeConta->Config.vdPrimaryKeyName = QStringLiteral("cdConta");
    seNomeConta->Config.vdSearchFields = {QStringLiteral("nuConta"), QStringLiteral("nmConta")};
    seNomeConta->Config.vdTextFields = {QStringLiteral("nmConta")};
    seNomeConta->Config.vdOrderFields = {QStringLiteral("nmConta")};
    // Each entry holds field, column title and width, separated by semicolons; DefineOperacao
    // replaces them with titles for the operation.
    seNomeConta->Config.vdGridFields = {QStringLiteral("nuConta;Código;50"), QStringLiteral("nmConta;Nome da Conta;200")};
    seNomeConta->vdSearchFormCaption = QStringLiteral("Contas Financeiras");
    seNomeConta->SetvdFormName(QString());

    connect(DiasDepois, &QLineEdit::textChanged, this, [this] { ExecutaNoControle([&] { DiasChange(DiasDepois); }); });
    connect(raTodasContas, &QRadioButton::clicked, this, [this] { ExecutaNoControle([&] { raTodasContasClick(); }); });
    // The radio waits until the user finishes editing, while the note option below follows each
    // change of text. Text set by code does not raise editingFinished, so MostraFiltro sets the
    // radios itself.
    connect(seNomeConta, &QLineEdit::editingFinished, this, [this] { ExecutaNoControle([&] { seNomeContaExit(); }); });
    connect(seNomeConta, &QLineEdit::textChanged, this, [this] { seNomeContaChange(); });
}

void TfvdFiltroMovFinanceira::FormCreate() {
    TfvdFiltroBaseData::FormCreate();
    // No operation is known yet, so the list is built with an empty one until DefineOperacao
    // supplies it.
    seNomeConta->Config.vdSQL = SQLContasFiltro(QString());
}

void TfvdFiltroMovFinanceira::DefineTabelaFiltro() { SetTabelaFiltro(kTabelaFiltroMovFinanceira, kChaveFiltroMovFinanceira); }

void TfvdFiltroMovFinanceira::DefineOperacao(const QString& tipo) {
    // The check comes before m_tipo, the list or a caption is touched.
    ExigeOperacaoFiltro(tipo);
    m_tipo = tipo;
    seNomeConta->Config.vdSQL = SQLContasFiltro(tipo);
    // Only 'S' gives the expense texts; other values that pass the check get the revenue ones.
    const bool despesa = tipo == QLatin1String("S");
    // The title is kept in a member because FormShow has to write it again after the base has run.
    m_tituloOperacao = Traduz(windowTitle()) + QStringLiteral(" - ") + Traduz(despesa ? QStringLiteral("Despesas") : QStringLiteral("Receitas"));
    stOperacaoTela->setText(m_tituloOperacao);
    stConta->setText(Traduz(despesa ? QStringLiteral("&Tipo de despesa") : QStringLiteral("&Tipo de receita")));
    cbIncluirNota->SetCaption(Traduz(despesa ? QStringLiteral("Incluir as notas vinculadas a essa despesa")
                                             : QStringLiteral("Incluir as notas vinculadas a essa receita")));
    raContaEspecifica->setText(Traduz(despesa ? QStringLiteral("apenas do tipo de despesa selecionado abaixo")
                                              : QStringLiteral("apenas do tipo de receita selecionado abaixo")));
    seNomeConta->vdSearchFormCaption = Traduz(despesa ? QStringLiteral("Despesas") : QStringLiteral("Receitas"));
    seNomeConta->Config.vdGridFields = {
        QStringLiteral("nuConta;") + Traduz(QStringLiteral("Código")) + QStringLiteral(";50"),
        QStringLiteral("nmConta;") + Traduz(despesa ? QStringLiteral("Nome da Despesa") : QStringLiteral("Nome da Receita")) +
            QStringLiteral(";200")};
}

TFiltroPeriodo TfvdFiltroMovFinanceira::Periodo() const {
    TFiltroPeriodo p = TfvdFiltroBaseData::Periodo();
    // The days travel as trimmed text, so an empty box stays distinct from a typed 0.
    p.diasDepois = DiasDepois->text().trimmed();
    p.comDiasDepois = true;
    return p;
}

TFiltroMovFinanceira TfvdFiltroMovFinanceira::Filtro() const {
    TFiltroMovFinanceira f;
    f.periodo = Periodo();
    // A negative index means no option is selected, and that counts as all accounts.
    f.situacao = Opcoes->ItemIndex() < 0 ? SituacaoFiltro::Todas : Opcoes->ItemIndex();
    f.contaEspecifica = raContaEspecifica->isChecked();
    // The code is read whichever radio is on; contaEspecifica carries the choice separately.
    f.cdConta = CodigoEscolhido(seNomeConta, "cdConta");
    f.incluiNota = cbIncluirNota->Checked();
    return f;
}

void TfvdFiltroMovFinanceira::MostraFiltro(const TFiltroMovFinanceira& f) {
    MostraPeriodo(f.periodo);
    m_acoplando = true;
    // The destructor lowers m_acoplando on every way out, so an exception in a lookup cannot leave
    // it raised.
    struct TSolta {
        bool& b;
        ~TSolta() { b = false; }
    } solta{m_acoplando};
    // Cleared first, so days from an earlier filter do not remain when this one has none.
    DiasDepois->Clear();
    if (!f.periodo.diasDepois.isEmpty()) DiasDepois->setText(f.periodo.diasDepois);
    seNomeConta->Clear();
    if (f.contaEspecifica) {
        raContaEspecifica->setChecked(true);
        seNomeConta->PesquisaCodigo(f.cdConta);
    } else {
        raTodasContas->setChecked(true);
    }
    Opcoes->SetItemIndex(f.situacao);
    // Called directly because textChanged is silent when the text stays the same, for example when
    // an already empty box is cleared.
    seNomeContaChange();
    cbIncluirNota->SetChecked(f.incluiNota);
}

void TfvdFiltroMovFinanceira::CarregaFiltro() {
    MostraFiltro(FiltroMovFinanceiraDaLinha(*qyFiltro));
    FocaControle(raContaEspecifica->isChecked() ? static_cast<QWidget*>(raContaEspecifica) : raTodasContas);
}

void TfvdFiltroMovFinanceira::ValidaFiltro() {
    // Recusa is reached only when the check returns a refusal. Suino() goes to both this check and
    // the save, so the two apply the same variant.
    if (const TRecusaFiltro r = ValidaFiltroMovFinanceira(Filtro(), Suino()); !r.Valida()) Recusa(r);
}

void TfvdFiltroMovFinanceira::GravaFiltroComplementar() {
    // Without a connection nothing is written and no error is raised here.
    if (TvdConnection* c = qyFiltro->Connection())
        GravaComplementoFiltroMovFinanceira(*c, EmpresaFiltro(), UsuarioFiltro(), Filtro(), Suino());
}

void TfvdFiltroMovFinanceira::LimpaCampos() {
    TfvdFiltroBaseData::LimpaCampos();
    // setChecked does not emit clicked, so raTodasContasClick does not run and the account box
    // must be cleared separately.
    raTodasContas->setChecked(true);
    seNomeConta->Clear();
    Opcoes->SetItemIndex(SituacaoFiltro::Todas);
}

// Emptying a filled box also raises textChanged, which disables cbIncluirNota.
void TfvdFiltroMovFinanceira::raTodasContasClick() { seNomeConta->Clear(); }

void TfvdFiltroMovFinanceira::seNomeContaExit() {
    // Text made only of spaces counts as empty, the same test that seNomeContaChange uses.
    if (seNomeConta->text().trimmed().isEmpty()) raTodasContas->setChecked(true);
    else raContaEspecifica->setChecked(true);
}

void TfvdFiltroMovFinanceira::seNomeContaChange() { cbIncluirNota->setEnabled(!seNomeConta->text().trimmed().isEmpty()); }

void TfvdFiltroMovFinanceira::FormShow() {
    // The connection is set before the base FormShow, so a lookup started from there already has
    // it.
    seNomeConta->SetvdConnection(qyFiltro->Connection());
    TfvdFiltroBaseData::FormShow();
    // Written after the base FormShow so that the operation's title is the one left on screen; it
    // is empty if DefineOperacao has not run.
    if (!m_tituloOperacao.isEmpty()) stOperacaoTela->setText(m_tituloOperacao);
    // The note option's caption fits the form.
    const int precisa = QFontMetrics(cbIncluirNota->font()).horizontalAdvance(cbIncluirNota->Caption()) + 30;
    // With a text 410 pixels wide, precisa is 440; against a width of 400, falta is 40, and the
    // check box, group and form each grow by 40. Showing the form again adds nothing, since the
    // box is then wide enough.
    if (precisa > cbIncluirNota->width()) {
        const int falta = precisa - cbIncluirNota->width();
        cbIncluirNota->resize(precisa, cbIncluirNota->height());
        gbConta->resize(gbConta->width() + falta, gbConta->height());
        resize(width() + falta, height());
    }
}

// ---- swine filter ----------------------------------------------------------------------------

TfmrFiltroMovFinanceira::TfmrFiltroMovFinanceira(QWidget* parent) : TfvdFiltroMovFinanceira(parent) {
    setObjectName(QStringLiteral("fmrFiltroMovFinanceira"));
    // The form and the group both grow by 50, taking the group from 132 to 182 pixels, which makes
    // room for the note radio at 122 and the search box at 148.
    resize(width(), height() + 50);
    gbConta->resize(gbConta->width(), gbConta->height() + 50);
    // Only the wording changes; the order must remain that of the base list, because Filtro still
    // uses the index as the situation.
    Opcoes->SetItems({QStringLiteral("Contas em aberto atrasadas"), QStringLiteral("Contas em aberto não atrasadas"),
                      QStringLiteral("Contas quitadas"), QStringLiteral("Todas as contas")});
    Opcoes->SetItemIndex(SituacaoFiltro::Todas);
    raContaEspecifica->setText(QStringLiteral("apenas dos lançamentos com os dados abaixo"));
    raNotaEspecifica = new TvdRadioButton(QStringLiteral("apenas a nota selecionada abaixo"), gbConta);
    raNotaEspecifica->setObjectName(QStringLiteral("raNotaEspecifica"));
    raNotaEspecifica->setGeometry(10, 122, 400, 21);
    seNota = CriaControle<TvdSearch>(gbConta, "seNota", 300);
    stNota = CriaRotulo(gbConta, "stNota", QStringLiteral("Nota"), seNota, 28, 148, 110, 140);
    seNota->SetvdFormName(QString());
    connect(seNota, &QLineEdit::editingFinished, this, [this] { ExecutaNoControle([&] { seNotaExit(); }); });
}

void TfmrFiltroMovFinanceira::FormShow() {
    // Operacao() is read here and not in the constructor, because the operation is set only after
    // the form is built.
    const bool compra = Operacao() == QLatin1String("S");
    stNota->setText(Traduz(compra ? QStringLiteral("Nota de compra") : QStringLiteral("Nota de venda")));
    seNota->SetvdConnection(qyFiltro->Connection());
    seNota->Config.vdSQL = ListaSQL::SQLNotas(Operacao(), QStringLiteral("dtNota DESC, nuNota"), {}, {});
    ConfiguraPesquisaNota(seNota, Operacao());
    // Runs last, so that seNota already has its connection and list when the base shows the form.
    TfvdFiltroMovFinanceira::FormShow();
}

TFiltroMovFinanceira TfmrFiltroMovFinanceira::Filtro() const {
    TFiltroMovFinanceira f = TfvdFiltroMovFinanceira::Filtro();
    f.notaEspecifica = raNotaEspecifica->isChecked();
    // As with the account, the code is read even when the note radio is off; notaEspecifica says
    // whether it was chosen.
    f.cdNota = CodigoEscolhido(seNota, "cdNota");
    return f;
}

void TfmrFiltroMovFinanceira::MostraFiltro(const TFiltroMovFinanceira& f) {
    TfvdFiltroMovFinanceira::MostraFiltro(f);
    seNota->Clear();
    if (f.notaEspecifica) {
        // The base has already checked one of the account radios; radios in the same group exclude
        // each other, so this one takes over.
        raNotaEspecifica->setChecked(true);
        seNota->PesquisaCodigo(f.cdNota);
    }
}

void TfmrFiltroMovFinanceira::seNotaExit() {
    // The account has priority: with both boxes filled, the account radio is selected, and the
    // note radio only when the account box is empty.
    if (!seNomeConta->text().trimmed().isEmpty()) raContaEspecifica->setChecked(true);
    else if (!seNota->text().trimmed().isEmpty()) raNotaEspecifica->setChecked(true);
    else raTodasContas->setChecked(true);
}
