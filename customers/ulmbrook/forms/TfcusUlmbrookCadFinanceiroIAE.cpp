/*
 * Lets the user enter, change or view one financial entry of the farm, either revenue or expense
 * depending on m_tipo. The constructor lays out the controls, PreparaTela fits the searches and
 * captions to the kind, and PreencheCampos loads an existing row into the fields. Dados gathers
 * the fields back into one TLancamentoUlmbrook, used both by the text check in
 * ValidaCamposObrigatorios and by the save in GravaDados. Values are shown without sign, with the
 * reversal kept in its own check box.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookCadFinanceiroIAE.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "customers/ulmbrook/UlmbrookFinanceiro.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFiltroFinanceiro.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"

#include <cmath>

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;
constexpr int kLinha = 27;
// Labels start at 12 and are 135 wide, ending at 147, just before this column.
constexpr int kCampo = 150;
}  // namespace

TfcusUlmbrookCadFinanceiroIAE::TfcusUlmbrookCadFinanceiroIAE(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("fcusUlmbrookCadFinanceiroIAE"));
    setWindowTitle(QStringLiteral("Despesa "));
    // Ten rows of 27 take 270 pixels, plus 70 below them. A further row needs the factor raised as
    // well.
    resize(500, kTopo + 10 * kLinha + 70);
    QWidget* p = vdPanel1;
    int y = kTopo;
    dtLancamento = CriaControle<TvdDate>(p, "dtLancamento", 110);
    stData = CriaRotulo(p, "stData", QStringLiteral("&Data"), dtLancamento, 12, y, 135, kCampo, true);
    stData->SetvdRequiredField(true);
    seConta = CriaControle<TvdSearch>(p, "seConta", 320);
    // The y += kLinha inside the call moves down one row before the label and field are placed, so
    // the order of these statements is the order on screen. The date stays at kTopo and the tenth
    // row, edObs, lands 243 pixels lower.
    stConta = CriaRotulo(p, "stConta", QStringLiteral("&Conta Financeira"), seConta, 12, y += kLinha, 135, kCampo, true);
    stConta->SetvdRequiredField(true);
    ednmProduto = CriaControle<TvdEdit>(p, "ednmProduto", 320);
    stProduto = CriaRotulo(p, "stProduto", QStringLiteral("&Produto"), ednmProduto, 12, y += kLinha, 135, kCampo);
    stProduto->SetvdRequiredField(true);
    moValorTotal = CriaNumero(p, "moValorTotal", 2, 130);
    moValorTotal->SetvdSufix(QStringLiteral("R$"));
    stValor = CriaRotulo(p, "stValor", QStringLiteral("&Valor total"), moValorTotal, 12, y += kLinha, 135, kCampo);
    stValor->SetvdRequiredField(true);
    moQuantidade = CriaNumero(p, "moQuantidade", 2, 130);
    stQuantidade = CriaRotulo(p, "stQuantidade", QStringLiteral("&Quantidade"), moQuantidade, 12, y += kLinha, 135, kCampo, true);
    cbEstorno = new TvdCheckBox(QStringLiteral("Estornar Valores"), p);
    cbEstorno->setObjectName(QStringLiteral("cbEstorno"));
    cbEstorno->setGeometry(kCampo, y += kLinha, 200, 21);
    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 320);
    stEntidade = CriaRotulo(p, "stEntidade", QStringLiteral("&Fornecedor"), seEntidade, 12, y += kLinha, 135, kCampo);
    ednuNota = CriaControle<TvdEdit>(p, "ednuNota", 110);
    stNota = CriaRotulo(p, "stNota", QStringLiteral("&Número da Nota"), ednuNota, 12, y += kLinha, 135, kCampo);
    ednuSerie = CriaControle<TvdEdit>(p, "ednuSerie", 110);
    stSerie = CriaRotulo(p, "stSerie", QStringLiteral("&Série"), ednuSerie, 12, y += kLinha, 135, kCampo, true);
    edObs = CriaControle<TvdEdit>(p, "edObs", 320);
    stObs = CriaRotulo(p, "stObs", QStringLiteral("O&bservação"), edObs, 12, y += kLinha, 135, kCampo, true);
    seEntidade->SetvdFormName(QStringLiteral("fmrCadEntidadeIAE"));
    seEntidade->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) { eventoOnAfterCreateForm(o, f); };
    seEntidade->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    PrimeiroControle = dtLancamento;
}

void TfcusUlmbrookCadFinanceiroIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("ecusUlmbrookFinanceiro"));
    SetCampoChave(QStringLiteral("cdUlmbrookFinanceiro"));
    // No control shows the key: GravaDados takes it from Ciclo.Codigo or PegaValorChave.
    SetControleChave(nullptr);
}

void TfcusUlmbrookCadFinanceiroIAE::PreparaTela() {
    // m_tipo has to be set before this runs. Any kind other than 'R' is treated as an expense.
    const bool receita = m_tipo == QLatin1Char('R');
    ConfiguraPesquisaContaUlmbrook(seConta, m_tipo);
    ConfiguraPesquisaEntidade(seEntidade, receita ? QStringLiteral("E") : QStringLiteral("S"));
    seEntidade->SetvdFormName(QStringLiteral("fmrCadEntidadeIAE"));
    seConta->SetvdConnection(Ciclo.Conexao());
    seEntidade->SetvdConnection(Ciclo.Conexao());
    stEntidade->setText(Traduz(receita ? QStringLiteral("&Comprador") : QStringLiteral("&Fornecedor")));
    // Must come before MostraOperacao, which builds its text from the window title.
    setWindowTitle(Traduz(receita ? QStringLiteral("Receita ") : QStringLiteral("Despesa ")));
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    MostraOperacao();
}

void TfcusUlmbrookCadFinanceiroIAE::MostraOperacao() {
    const QChar op = Operacao();
    // Any operation other than 'A' or 'E' is announced as an inclusion.
    const QString modo = op == QLatin1Char('A')   ? QStringLiteral("Alteração")
                         : op == QLatin1Char('E') ? QStringLiteral("Exclusão")
                                                  : QStringLiteral("Inclusão");
    stOperacaoTela->setText(windowTitle() + QStringLiteral(" - ") + Traduz(modo));
}

void TfcusUlmbrookCadFinanceiroIAE::PreencheCampos() {
    // Without a row to load, the fields keep what they hold.
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdQuery& d = *dsDadosCad;
    const TvdField data = d.FieldByName(QStringLiteral("dtLancamento"));
    if (!data.IsNull()) dtLancamento->SetData(data.AsDate());
    const TvdField conta = d.FieldByName(QStringLiteral("cdContaFinanceira"));
    if (!conta.IsNull()) seConta->PesquisaCodigo(conta.AsString().trimmed());
    ednmProduto->setText(d.FieldByName(QStringLiteral("nmProduto")).AsString().trimmed());
    // The list shows values with the sign of a reversal: the fields hold magnitudes.
    const TvdField quantidade = d.FieldByName(QStringLiteral("Quantidade"));
    if (!quantidade.IsNull()) moQuantidade->SetValor(std::fabs(quantidade.AsFloat()));
    const TvdField valor = d.FieldByName(QStringLiteral("ValorTotal"));
    if (!valor.IsNull()) moValorTotal->SetValor(std::fabs(valor.AsFloat()));
    // The sign of ValorTotal alone decides the reversal: -150.00 appears as 150.00 with the box
    // ticked, while zero or NULL leaves it clear. The quantity's sign is dropped without being
    // consulted.
    cbEstorno->SetChecked(!valor.IsNull() && valor.AsFloat() < 0);
    const TvdField entidade = d.FieldByName(QStringLiteral("cdEntidade"));
    if (!entidade.IsNull()) seEntidade->PesquisaCodigo(entidade.AsString().trimmed());
    ednuNota->setText(d.FieldByName(QStringLiteral("nuNota")).AsString().trimmed());
    ednuSerie->setText(d.FieldByName(QStringLiteral("nuSerie")).AsString().trimmed());
    edObs->setText(d.FieldByName(QStringLiteral("Obs")).AsString().trimmed());
}

TLancamentoUlmbrook TfcusUlmbrookCadFinanceiroIAE::Dados() const {
    TLancamentoUlmbrook l;
    // A blank field becomes a null QDate explicitly, without asking the control for a date it does
    // not have.
    l.data = dtLancamento->text().trimmed().isEmpty() ? QDate() : dtLancamento->GetData();
    l.conta = CodigoEscolhido(seConta, "cdConta");
    l.produto = ednmProduto->text();
    l.valor = moValorTotal->GetValor();
    // Tells a blank quantity from a typed 0, which the number alone may not show. Code reading
    // quantidade has to look at this flag first.
    l.temQuantidade = !moQuantidade->text().trimmed().isEmpty();
    l.quantidade = moQuantidade->GetValor();
    // The reversal travels as a flag beside the amounts as typed; no sign is applied to them here.
    l.estorno = cbEstorno->Checked();
    l.entidade = CodigoEscolhido(seEntidade, "cdEntidade");
    l.nota = ednuNota->text();
    l.serie = ednuSerie->text();
    l.obs = edObs->text();
    return l;
}

void TfcusUlmbrookCadFinanceiroIAE::GravaDados() {
    // The inherited step runs first, and the entry is written only after it returns.
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    const QChar op = Operacao();
    // An exclusion writes nothing here; only inclusion and alteration go on to
    // GravaLancamentoUlmbrook.
    if (op != QLatin1Char('I') && op != QLatin1Char('A')) return;
    TvdConnection* c = Ciclo.Conexao();
    // Stops with an error before the pointer is dereferenced below.
    if (!c) throw EvdErro(QStringLiteral("Lançamento sem conexão."));
    // An inclusion keeps the returned key in Ciclo.Codigo, so the form's cycle knows the new row.
    // An alteration names its row through PegaValorChave and has no new key to keep.
    if (op == QLatin1Char('I'))
        Ciclo.Codigo = GravaLancamentoUlmbrook(*c, op, m_tipo, Ciclo.Codigo, vdAplicacao.GetEmpresa(), Dados(), HojePrograma());
    else
        GravaLancamentoUlmbrook(*c, op, m_tipo, PegaValorChave(), vdAplicacao.GetEmpresa(), Dados(), HojePrograma());
}

void TfcusUlmbrookCadFinanceiroIAE::ValidaCamposObrigatorios() {
    // The inherited required-field check comes first, so the texts are examined only if it does
    // not throw.
    TfvdFormConfirmarCancelarCad2002::ValidaCamposObrigatorios();
    // A text its column cannot hold is refused before the save begins.
    if (const QString recusa = VerificaTextosLancamentoUlmbrook(Dados()); !recusa.isEmpty()) {
        ::MensagemErro(recusa);
        // The reason has already been shown, so the exception serves to stop the save.
        throw EAbortSilencioso();
    }
}
