/*
 * Records an income or an expense, with a general form and a swine form that adds the lot.
 * LetraTipo() selects the captions and account list, Operacao() selects what is done with the row,
 * and Dados() carries the controls to the write functions. The form can be prepared more than
 * once, so each PreparaTela restores the full layout before hiding what the kind or operation does
 * not use. In the swine form m_mostraLote and m_cdLote work together, so a row's lot survives a
 * change even where the lot is not shown.
 */
#include "finance/TfmrCadFinanceiroIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "core/util/FormHelpers.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/TfvdCadContaFinanceiraIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;
constexpr int kLinha = 27;
constexpr int kCampo = 150;
constexpr int kAltura = 330;


// Used for changes and deletions in the general form: with no filter, the row's account can be
// found even if it is not among those offered for a new entry.
void contasTodas(TvdSearch* s) { s->Config.vdSQL = {QStringLiteral("SELECT * FROM evdConta"), QStringLiteral("ORDER BY nmConta")}; }
}  // namespace

TfvdCadFinanceiroIAE::TfvdCadFinanceiroIAE(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("fvdCadFinanceiroIAE"));
    setWindowTitle(QStringLiteral("Movimentação Financeira"));
    resize(480, kAltura);
    m_alturaCheia = kAltura;
    QWidget* p = vdPanel1;
    dtMovimento = CriaControle<TvdDate>(p, "dtMovimento", 110);
    stData = CriaRotulo(p, "stData", QStringLiteral("&Data"), dtMovimento, 12, kTopo, 135, kCampo, true);
    stData->SetvdRequiredField(true);
    seNomeConta = CriaControle<TvdSearch>(p, "seNomeConta", 310);
    stConta = CriaRotulo(p, "stConta", QStringLiteral("&Tipo Receita/Despesa"), seNomeConta, 12, kTopo + kLinha, 135, kCampo);
    stConta->SetvdRequiredField(true);
    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 310);
    stEntidade = CriaRotulo(p, "stEntidade", QStringLiteral("Fornecedor/Cliente"), seEntidade, 12, kTopo + 2 * kLinha, 135, kCampo);
    moValor = CriaNumero(p, "moValor", 2, 130);
    moValor->SetvdSufix(QStringLiteral("R$"));
    stValor = CriaRotulo(p, "stValor", QStringLiteral("&Valor"), moValor, 12, kTopo + 3 * kLinha, 135, kCampo);
    stValor->SetvdRequiredField(true);
    // Row 4 is the swine form's lot.
    edObs = CriaControle<TvdEdit>(p, "edObs", 310);
    edObs->setMaxLength(60);
    stObs = CriaRotulo(p, "stObs", QStringLiteral("O&bservação"), edObs, 12, kTopo + 5 * kLinha, 135, kCampo, true);
    rgFormaPagamento = new TGroupBox(QStringLiteral(" Forma de Pagamento "), p);
    rgFormaPagamento->setObjectName(QStringLiteral("rgFormaPagamento"));
    // Offset of 4 below row 6 and 48 high; PreparaTela takes this height plus 2 off the form when
    // the group is hidden.
    rgFormaPagamento->setGeometry(12, kTopo + 6 * kLinha + 4, 448, 48);
    rbAVista = new TvdRadioButton(QStringLiteral("À vis&ta"), rgFormaPagamento);
    rbAVista->setObjectName(QStringLiteral("rbAVista"));
    rbAVista->setGeometry(20, 20, 140, 21);
    rbAPrazo = new TvdRadioButton(QStringLiteral("À pra&zo"), rgFormaPagamento);
    rbAPrazo->setObjectName(QStringLiteral("rbAPrazo"));
    rbAPrazo->setGeometry(200, 20, 140, 21);
    rbAVista->setChecked(true);
    seNomeConta->Config.vdTableName = QStringLiteral("evdConta");
    seNomeConta->Config.vdPrimaryKeyName = QStringLiteral("cdConta");
    seNomeConta->Config.vdSearchFields = {QStringLiteral("nuConta"), QStringLiteral("nmConta")};
    seNomeConta->Config.vdTextFields = {QStringLiteral("nmConta")};
    seNomeConta->Config.vdOrderFields = {QStringLiteral("nmConta")};
    seNomeConta->vdSearchFormCaption = QStringLiteral("Conta Financeira");
    seNomeConta->SetvdFormName(QStringLiteral("fvdCadContaFinanceiraIAE"));
    // The account form gets its own handler, which sets its kind and prepares it, where the
    // supplier search uses the common one.
    seNomeConta->EventosCadastro.vdOnAfterCreateForm = [this](QObject*, QWidget* f) { seNomeContavdOnAfterCreateForm(f); };
    seNomeConta->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    seEntidade->SetvdFormName(QStringLiteral("fmrCadEntidadeIAE"));
    seEntidade->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) { eventoOnAfterCreateForm(o, f); };
    seEntidade->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    PrimeiroControle = dtMovimento;
}

void TfvdCadFinanceiroIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("evdMovFinanceira"));
    SetCampoChave(QStringLiteral("cdMovFinanceira"));
}

void TfvdCadFinanceiroIAE::PreparaTela() {
    // Undoes the reduction made by an earlier preparation. Without it, a new entry opened after a
    // change would keep the smaller height and have no payment group.
    resize(width(), m_alturaCheia);
    rgFormaPagamento->setVisible(true);
    // Two different letters E meet in this method: LetraTipo() 'E' is income, while Operacao() 'E'
    // is a deletion.
    const bool receita = LetraTipo() == QLatin1Char('E');
    const QChar op = Operacao();
    if (op == QLatin1Char('I')) seNomeConta->Config.vdSQL = SQLContasLancamento(LetraTipo(), false);
    else contasTodas(seNomeConta);
    seNomeConta->SetvdConnection(Ciclo.Conexao());
    seEntidade->SetvdConnection(Ciclo.Conexao());
    ConfiguraPesquisaEntidade(seEntidade, Tipo);
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    const QString modo = op == QLatin1Char('A')   ? QStringLiteral("Alteração")
                         : op == QLatin1Char('E') ? QStringLiteral("Exclusão")
                                                  : QStringLiteral("Inclusão");
    // The captions are set after the inherited PreparaTela so that they replace whatever text it
    // leaves.
    stOperacaoTela->setText(Traduz(receita ? QStringLiteral("Receita") : QStringLiteral("Despesa")) + QStringLiteral(" - ") + Traduz(modo));
    // The form of payment is asked on a new entry alone. For a change or deletion the height goes
    // from 330 to 330 - 48 - 2 = 280, and the test on isHidden() keeps it from being taken off
    // twice.
    if (op != QLatin1Char('I') && !rgFormaPagamento->isHidden()) {
        rgFormaPagamento->hide();
        resize(width(), height() - rgFormaPagamento->height() - 2);
    }
    stEntidade->setText(Traduz(receita ? QStringLiteral("&Cliente") : QStringLiteral("&Fornecedor")));
    rgFormaPagamento->setTitle(Traduz(receita ? QStringLiteral(" Forma de recebimento ") : QStringLiteral(" Forma de pagamento ")));
    stConta->setText(Traduz(receita ? QStringLiteral("T&ipo de receita") : QStringLiteral("T&ipo de despesa")));
    seNomeConta->vdSearchFormCaption = Traduz(receita ? QStringLiteral("Receitas") : QStringLiteral("Despesas"));
    // Each entry holds the field, its title and its width, separated by semicolons.
    seNomeConta->Config.vdGridFields = {
        QStringLiteral("nuConta;") + Traduz(QStringLiteral("Código")) + QStringLiteral(";50"),
        QStringLiteral("nmConta;") + Traduz(receita ? QStringLiteral("Nome da Receita") : QStringLiteral("Nome da Despesa")) +
            QStringLiteral(";200")};
}

void TfvdCadFinanceiroIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdQuery& d = *dsDadosCad;
    const TvdField data = d.FieldByName(QStringLiteral("dtMovimento"));
    if (!data.IsNull()) dtMovimento->SetData(data.AsDate());
    const TvdField conta = d.FieldByName(QStringLiteral("cdConta"));
    // The account is looked up before the amount is set. In the swine form that lookup can propose
    // an amount, and the row's own has to be the one that stays.
    if (!conta.IsNull()) seNomeConta->PesquisaCodigo(conta.AsString().trimmed());
    const TvdField entidade = d.FieldByName(QStringLiteral("cdEntidade"));
    if (!entidade.IsNull()) seEntidade->PesquisaCodigo(entidade.AsString().trimmed());
    const TvdField valor = d.FieldByName(QStringLiteral("vlMovimento"));
    // The sign of the stored amount is dropped, since the kind already tells income from expense;
    // Dados() passes the amount with the kind beside it.
    if (!valor.IsNull()) moValor->SetValor(qAbs(valor.AsFloat()));
    edObs->setText(d.FieldByName(QStringLiteral("Obs")).AsString().trimmed());
    const QString forma = d.FieldByName(QStringLiteral("flTipoPagamento")).AsString().trimmed();
    // The group is hidden for existing rows, yet Dados() still reads these buttons, so the stored
    // form of payment has to be set here for a change to carry it back. Other values leave the
    // buttons as they are.
    if (forma == QLatin1String("V")) rbAVista->setChecked(true);
    else if (forma == QLatin1String("P")) rbAPrazo->setChecked(true);
}

TLancamentoFinanceiro TfvdCadFinanceiroIAE::Dados() const {
    TLancamentoFinanceiro l;
    l.tipo = LetraTipo();
    // A blank date becomes a null QDate and a blank amount becomes 0, so the controls are not
    // asked to convert empty text.
    l.data = dtMovimento->text().trimmed().isEmpty() ? QDate() : dtMovimento->GetData();
    l.cdConta = CodigoEscolhido(seNomeConta, "cdConta");
    l.cdEntidade = CodigoEscolhido(seEntidade, "cdEntidade");
    l.obs = edObs->text();
    l.valor = moValor->text().trimmed().isEmpty() ? 0.0 : moValor->GetValor();
    // Derived from the other button: anything not marked as "à prazo" counts as paid at once.
    l.aVista = !rbAPrazo->isChecked();
    return l;
}

void TfvdCadFinanceiroIAE::GravaDados() {
    // The inherited write is used by the general form alone; the swine form leaves the row
    // entirely to the functions below, which also receive the flag. A deletion does nothing here,
    // as ExcluiDados handles it.
    if (!Suino()) TfvdFormConfirmarCancelarCad2002::GravaDados();
    TvdConnection& c = *Ciclo.Conexao();
    if (Operacao() == QLatin1Char('I')) {
        QString gravado;
        IncluiLancamentoFinanceiro(c, Dados(), Suino(), &gravado);
        // The change log names the row written (a plan's rows have no single key).
        if (!gravado.isEmpty()) Ciclo.Codigo = gravado;
    }
    else if (Operacao() == QLatin1Char('A')) AlteraLancamentoFinanceiro(c, PegaValorChave(), Dados(), Suino());
}

void TfvdCadFinanceiroIAE::ExcluiDados() {
    TfvdFormConfirmarCancelarCad2002::ExcluiDados();
    ExcluiLancamentoFinanceiro(*Ciclo.Conexao(), PegaValorChave());
}

void TfvdCadFinanceiroIAE::seNomeContavdOnAfterCreateForm(QWidget* form) {
    auto* conta = qobject_cast<TfvdCadContaFinanceiraIAE*>(form);
    // Another kind of form, or a null one, is left untouched.
    if (!conta) return;
    {
        // Signals are blocked just for this assignment, so the group's click does not run before
        // the form has its kind, operation and connection. The braces end the block, and
        // rgTipoClick() is called explicitly once PreparaTela is done.
        const QSignalBlocker bloqueio(conta->rgTipo);
        conta->rgTipo->SetItemIndex(LetraTipo() == QLatin1Char('E') ? 1 : 0);
    }
    conta->SetTipoConta(Tipo);
    conta->SetOperacao(QLatin1Char('I'));
    conta->SetConexao(Ciclo.Conexao());
    conta->PreparaTela();
    conta->rgTipoClick();
    // The group list names each group's kind.
    conta->seGrupoConta->Config.vdSQL = SQLGruposContaFinanceira(LetraTipo());
    // Set after PreparaTela and rgTipoClick, so these columns are the ones left in force; they
    // include the kind, which the group query supplies.
    conta->seGrupoConta->Config.vdGridFields = {QStringLiteral("cdGrupoConta;") + Traduz(QStringLiteral("Código")) + QStringLiteral(";50"),
                                                QStringLiteral("nmGrupoConta;") + Traduz(QStringLiteral("Nome")) + QStringLiteral(";200"),
                                                QStringLiteral("Tipo;") + Traduz(QStringLiteral("Tipo")) + QStringLiteral(";80")};
}

// ---- swine form ------------------------------------------------------------------------------

TfmrCadFinanceiroIAE::TfmrCadFinanceiroIAE(QWidget* parent) : TfvdCadFinanceiroIAE(parent) {
    setObjectName(QStringLiteral("fmrCadFinanceiroIAE"));
    seLote = CriaControle<TvdSearch>(vdPanel1, "seLote", 310);
    // Takes row 4, which the general form leaves empty between the amount and the note text.
    stLote = CriaRotulo(vdPanel1, "stLote", QStringLiteral("&Lote"), seLote, 12, kTopo + 4 * kLinha, 135, kCampo);
    // The lot is created after the inherited controls, so by default it would come last in the tab
    // order; these two calls put it between the amount and the observation.
    setTabOrder(moValor, seLote);
    setTabOrder(seLote, edObs);
    seNomeConta->SetvdFormName(QStringLiteral("fmrCadContaFinanceiraIAE"));
    seNomeConta->vdAfterLookup = [this](QObject*) { seNomeContavdAfterLookup(); };
}

void TfmrCadFinanceiroIAE::PreparaTela() {
    // The lot row sits back in its place before the kind decides whether it shows.
    if (stLote->isHidden()) {
        // Reverses the shift made when the lot was hidden. Measured from kTopo, the observation
        // went from 135 to 108 and the payment group from 166 to 139; both lie beyond the
        // threshold of 108 - 27 = 81, so each moves 27 down again.
        const int y = stLote->y();
        for (QWidget* w : {static_cast<QWidget*>(stObs), static_cast<QWidget*>(edObs), static_cast<QWidget*>(rgFormaPagamento)})
            if (w->y() >= y - kLinha) w->move(w->x(), w->y() + kLinha);
        stLote->show();
        seLote->show();
    }
    const QString sps = ContextoGranja.flSPS;
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    lote.vdSearchFormCaption = Traduz(QStringLiteral("Lote"));
    AplicaPresetPesquisa(seLote, lote);
    mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, {}, SituacoesLoteFinanceiro(sps), {}, false, 0);
    seLote->SetvdConnection(Ciclo.Conexao());
    // Settled before the inherited preparation, together with an empty m_cdLote, so a lot from a
    // row shown earlier cannot reach the next one.
    m_mostraLote = MostraLoteFinanceiro(sps, LetraTipo());
    m_cdLote.clear();
    TfvdCadFinanceiroIAE::PreparaTela();
    // Has to follow the inherited PreparaTela, which resets the full height and may hide the
    // payment group. A new entry without a lot ends at 330 - 27 = 303, a change at 280 - 27 = 253.
    if (!m_mostraLote) {
        stLote->hide();
        seLote->hide();
        for (QWidget* w : {static_cast<QWidget*>(stObs), static_cast<QWidget*>(edObs), static_cast<QWidget*>(rgFormaPagamento)})
            w->move(w->x(), w->y() - kLinha);
        resize(width(), height() - kLinha);
    }
    TvdConnection* c = Ciclo.Conexao();
    QStringList entidades;
    mrSQLFirebird.RetornaEntidades(entidades, false, false, Operacao() == QLatin1Char('I'));
    seEntidade->Config.vdSQL = entidades;
    seEntidade->Config.vdSearchFields = {QStringLiteral("E.cdEntidade"), QStringLiteral("E.nmEntidade")};
    // Replaces the account list chosen by the inherited method, for changes and deletions as well
    // as new entries.
    seNomeConta->Config.vdSQL = SQLContasLancamento(LetraTipo(), true);
    // Filled by RetornaPermissaoTela, so they begin as true and are reset before the second query.
    // With no connection nothing is restricted; without permission to include, the search loses
    // its registration form.
    bool inclusao = true, alteracao = true;
    if (c) RetornaPermissaoTela(*c, QStringLiteral("fmrCadContaFinanceiraIAE"), inclusao, alteracao);
    if (!inclusao) seNomeConta->SetvdFormName(QString());
    inclusao = alteracao = true;
    if (c) RetornaPermissaoTela(*c, QStringLiteral("fmrCadEntidadeIAE"), inclusao, alteracao);
    if (!inclusao) seEntidade->SetvdFormName(QString());
    moValor->SetvdSufix(Traduz(QStringLiteral("R$")));
}

void TfmrCadFinanceiroIAE::PreencheCampos() {
    TfvdCadFinanceiroIAE::PreencheCampos();
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdField lote = dsDadosCad->FindField(QStringLiteral("cdLote"));
    // Remembered even when the lot is not shown, because Dados() then returns this code and a
    // change does not drop the row's lot.
    m_cdLote = lote.IsNull() ? QString() : lote.AsString().trimmed();
    if (m_mostraLote && !m_cdLote.isEmpty()) {
        // The row's lot shows even when it has left the situations offered.
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, m_cdLote, {}, {}, {}, true, 0);
        seLote->PesquisaCodigo(m_cdLote);
        // The query was narrowed to the row's lot for the lookup; now it goes back to the lots
        // normally offered, so a user who opens the search can choose a different one.
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, {}, SituacoesLoteFinanceiro(ContextoGranja.flSPS), {}, false, 0);
    }
}

TLancamentoFinanceiro TfmrCadFinanceiroIAE::Dados() const {
    TLancamentoFinanceiro l = TfvdCadFinanceiroIAE::Dados();
    // Where the lot is shown the user's choice counts, including a blank one; where it is not, the
    // row's own lot passes through. On a new entry that is empty.
    l.cdLote = m_mostraLote ? CodigoEscolhido(seLote, "cdLote") : m_cdLote;
    return l;
}

void TfmrCadFinanceiroIAE::seNomeContavdAfterLookup() {
    if (!Ciclo.Conexao()) return;
    // The result is optional: an account that yields a value for the current company overwrites
    // the amount on screen, and any other leaves it alone. A value of 0 still counts as a result
    // if the optional holds one.
    const auto salarios = SalariosContaFinanceira(*Ciclo.Conexao(), CodigoEscolhido(seNomeConta, "cdConta"), vdAplicacao.GetEmpresa());
    if (salarios) moValor->SetValor(*salarios);
}
