/*
 * Records deaths in a lot, with their cause and, where offered, the sale of the usable carcasses.
 * The sale is a separate finance entry tied to the movement by its code and by the account chosen
 * in PreparaTela, so that must run before anything is loaded or saved. The hooks that follow an
 * insertion, change or deletion write or remove the entry. In the farm's separate sale mode the
 * form offers no sale and instead checks, after saving or deleting, that the deaths still cover
 * what was sold.
 */
#include "events/lots/TfmrCadMorteIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Integradora.h"
#include "core/text/ControleTraducao.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"

namespace {
constexpr int kAlturaGrupo = 76;

// The cause flag column of the phase's animals.
QString colunaCausa(int fase) {
    // Phase 2 gives the suckling piglet column, 3, 4, 5 and 7 share one, and 6 has its own. Any
    // other phase, such as 8 or 9, returns an empty name.
    switch (fase) {
    case 2: return QStringLiteral("flLeitaoLactante");
    case 3:
    case 4:
    case 5:
    case 7: return QStringLiteral("flLeitao");
    case 6: return QStringLiteral("flTerminado");
    default: return {};
    }
}
}  // namespace

TfmrCadMorteIAE::TfmrCadMorteIAE(QWidget* parent) : TfmrCadMovimentacaoBaseIAE(parent) {
    setObjectName(QStringLiteral("fmrCadMorteIAE"));
    setWindowTitle(QStringLiteral("Morte"));
    QWidget* p = vdPanel1;
    seCausa = CriaControle<TvdSearch>(p, "seCausa", 220);
    stCausa = AdicionaLinha("stCausa", QStringLiteral("Cau&sa"), seCausa);
    stCausa->vdGenero = geFeminino;
    stCausa->SetvdRequiredField(true);
    seCausa->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) {
        eventoOnAfterCreateForm(o, f);
        // the new cause is a death cause of the phase's animals
        const QString caixa = cdFase == 6 ? QStringLiteral("ckTerminado") : QStringLiteral("ckLeitaoCresc");
        for (const QString& nome : {QStringLiteral("cbMorte"), caixa})
            if (auto* c = f->findChild<TvdCheckBox*>(nome)) {
                // Ticked and then disabled, so the user cannot save the new cause without the
                // flags this form relies on.
                c->SetChecked(true);
                c->setEnabled(false);
            }
    };

    cbAproveitavel = new TvdCheckBox(QStringLiteral("&Morte aproveitável"), p);
    cbAproveitavel->setObjectName(QStringLiteral("cbAproveitavel"));
    cbAproveitavel->resize(200, 21);
    // The row is added for its position; its label is hidden because the check box carries its own
    // caption.
    AdicionaLinha("stAproveitavel", QString(), cbAproveitavel)->hide();
    cbAproveitavel->OnClick = [this] { cbAproveitavelClick(); };

    gbAproveitavel = new TGroupBox(p);
    gbAproveitavel->setObjectName(QStringLiteral("gbAproveitavel"));
    gbAproveitavel->setGeometry(20, ProximaLinha(), 410, kAlturaGrupo);
    Valor = CriaNumero(gbAproveitavel, "Valor", 2, 110);
    Valor->move(130, 16);
    stValor = new TvdStaticText(QStringLiteral("&Valor"), gbAproveitavel);
    stValor->setObjectName(QStringLiteral("stValor"));
    stValor->setGeometry(10, 16, 115, 21);
    stValor->SetFocusControl(Valor);
    seEntidade = CriaControle<TvdSearch>(gbAproveitavel, "seEntidade", 250);
    seEntidade->move(130, 43);
    stEntidade = new TvdStaticText(QStringLiteral("&Comprador"), gbAproveitavel);
    stEntidade->setObjectName(QStringLiteral("stEntidade"));
    stEntidade->setGeometry(10, 43, 115, 21);
    stEntidade->SetFocusControl(seEntidade);
    gbAproveitavel->hide();
}

void TfmrCadMorteIAE::FormCreate() {
    TfmrCadMovimentacaoBaseIAE::FormCreate();
    // The sale is offered unless the farm works in the separate sale mode, or one integrator is
    // combined with language "4".
    m_ofereceAproveitavel = !((EhIntegradora(Integradoras::Galdren) && GetIdiomaConfigurado() == QLatin1String("4")) ||
                              ContextoGranja.ModoVendaAproveitamento);
    if (!m_ofereceAproveitavel) {
        cbAproveitavel->SetChecked(false);
        cbAproveitavel->hide();
    }
    // The height with the group closed, from which ajustaAltura works out every later size.
    m_alturaBase = height();
}

void TfmrCadMorteIAE::ajustaAltura() {
    // Starting from a base of 300, an open group gives 376, and a form that does not offer the
    // sale gives 273 because the check box row is gone. isHidden is used because isVisible would
    // also be false while the form itself is not yet shown.
    const int altura = m_alturaBase + (gbAproveitavel->isHidden() ? 0 : kAlturaGrupo) - (m_ofereceAproveitavel ? 0 : 27);
    if (m_alturaBase > 0) resize(width(), altura);
}

void TfmrCadMorteIAE::PreparaTela() {
    GaranteCriacao();
    // Phases 5, 6 and 8 use account "7" and the others "6". Loading, saving and removing the sale
    // all search by this account, so they must agree on it.
    m_conta = (cdFase == 5 || cdFase == 6 || cdFase == 8) ? QStringLiteral("7") : QStringLiteral("6");
    TipoMovimento = QLatin1Char('O');
    NomeOperacao = Traduz(QStringLiteral("Morte"));
    TvdConnection* conexao = Ciclo.Conexao();
    seCausa->SetvdConnection(conexao);
    seEntidade->SetvdConnection(conexao);
    const bool insercao = Operacao() == QLatin1Char('I');
    TPresetPesquisa causa;
    causa.vdFormName = QStringLiteral("fmrCadCausaIAE");
    ConfiguraPesquisaCausa(causa, conexao);
    causa.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Causa de Morte"));
    causa.vdPrimaryKeyName = QStringLiteral("CA.cdCausa");
    AplicaPresetPesquisa(seCausa, causa);
    mrSQLFirebird.RetornaCausasTipoOcorrencia(seCausa->Config.vdSQL, QStringLiteral("1"), colunaCausa(cdFase), QLatin1Char('S'),
                                              insercao, {});
    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, QStringLiteral("E"));
    entidade.vdFormName = QStringLiteral("fmrCadEntidadeIAE");
    entidade.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Comprador"));
    AplicaPresetPesquisa(seEntidade, entidade);
    mrSQLFirebird.RetornaEntidades(seEntidade->Config.vdSQL, false, false, insercao);
    Valor->SetvdSufix(Traduz(QStringLiteral("R$")));

    // the lots of the phase (and the hospital), or the stored one
    const bool hospital = cdFase == 9 || (cdFase > 2 && cdFase != 7 && ContextoGranja.flHospital == QLatin1String("V"));
    const QString fase = QString::number(cdFase);
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    // A new death in phase 4 asks for situations "4,H"; otherwise the stored lot is passed.
    if (insercao)
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, fase, fase + QStringLiteral(",H"), {}, hospital, 0);
    else
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, LoteArmazenado(), fase, {}, {}, hospital, 0);
    TfmrCadMovimentacaoBaseIAE::PreparaTela();
    // Brings the group, the required mark and the height into line with the check box before the
    // form is used.
    cbAproveitavelClick();
    PosicionaLocalizacaoLote();
}

void TfmrCadMorteIAE::cbAproveitavelClick() {
    // A ticked box counts only where the sale is offered.
    const bool aberto = m_ofereceAproveitavel && cbAproveitavel->Checked();
    gbAproveitavel->setVisible(aberto);
    stValor->SetvdRequiredField(aberto);
    ajustaAltura();
}

void TfmrCadMorteIAE::PreencheCampos() {
    TfmrCadMovimentacaoBaseIAE::PreencheCampos();
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT cdCausa FROM emrMovAnimais WHERE cdMovAnimais = ") +
                          TmrCustomSQL::CodigoSQL(Armazenado.cdMovAnimais)};
    q.Open();
    const QString causa = q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
    // qyGeral is shared, so it is closed before the next call reuses it.
    q.Close();
    if (!causa.isEmpty()) seCausa->PesquisaCodigo(causa);
    // A finance entry for this movement is what tells that the deaths were sold; the movement
    // itself is not asked.
    if (mrSQLFirebird.RetornaFinanceiroMovimento(q, m_conta, Armazenado.cdMovAnimais)) {
        // Value and entity are copied out before the query is closed, since the lookups below come
        // after the row is gone.
        const double valor = q.FieldByName(QStringLiteral("vlMovimento")).AsFloat();
        const TvdField entidade = q.FieldByName(QStringLiteral("cdEntidade"));
        const QString cdEntidade = entidade.IsNull() ? QString() : entidade.AsString().trimmed();
        q.Close();
        cbAproveitavel->SetChecked(true);
        // Opens the group so that the loaded value and buyer can be seen.
        cbAproveitavelClick();
        Valor->SetValor(valor);
        if (!cdEntidade.isEmpty()) seEntidade->PesquisaCodigo(cdEntidade);
    }
    q.Close();
}

void TfmrCadMorteIAE::PegaValoresMovimento(TValoresMovimento& v) {
    TfmrCadMovimentacaoBaseIAE::PegaValoresMovimento(v);
    // The birth date is not typed here: it is the lot's average on the day of the death, so it
    // needs both a lot and a valid date.
    if (TemLote() && v.dtMovimentacao.isValid()) {
        v.dtNascimento = mrSQLFirebird.RetornaDataNascimentoMediaLote(qyGeral(), v.cdEmpresa, v.cdLote, v.cdFase, v.dtMovimentacao);
        qyGeral().Close();
    }
    const QString causa = CodigoEscolhido(seCausa, "cdCausa");
    if (!causa.isEmpty()) v.cdCausa = causa;
    // Deaths are passed on without a weight, whatever the base filled in.
    v.Peso.reset();
}

void TfmrCadMorteIAE::GravaDados() {
    TfmrCadMovimentacaoBaseIAE::GravaDados();
    // Checked after the base has written, so the count includes this movement; a refusal comes as
    // an exception. Deletion follows the same order.
    VerificaEstoqueAproveitamento();
}

void TfmrCadMorteIAE::ExcluiDados() {
    TfmrCadMovimentacaoBaseIAE::ExcluiDados();
    VerificaEstoqueAproveitamento();
}

void TfmrCadMorteIAE::GravaVendaAproveitamento(const QString& codigo) {
    TmrCustomSQL::TVendaAproveitamentoLote v;
    v.cdMovAnimais = codigo;
    v.cdConta = m_conta;
    v.cdEntidade = CodigoEscolhido(seEntidade, "cdEntidade");
    // Falls back on the stored lot when the form has none chosen.
    v.cdLote = TemLote() ? PegaCodigoLote() : Armazenado.cdLote;
    v.cdEmpresa = vdAplicacao.GetEmpresa();
    v.valor = Valor->GetValor();
    v.data = daMovimentacao->GetData();
    // The last argument tells whether a sale should exist for the movement; false is also what the
    // deletion passes.
    mrSQLFirebird.GravaVendaAproveitamentoLote(qyGeral(), v, m_ofereceAproveitavel && cbAproveitavel->Checked());
    qyGeral().Close();
}

void TfmrCadMorteIAE::AposIncluirMovimento(const QString& codigo) {
    // A new movement has no earlier sale to remove, so an unticked box needs no call.
    if (m_ofereceAproveitavel && cbAproveitavel->Checked()) GravaVendaAproveitamento(codigo);
}

// Called even with the box unticked, so that a sale recorded earlier is dealt with when the user
// takes the tick off.
void TfmrCadMorteIAE::AposAlterarMovimento(const QString& codigo) { GravaVendaAproveitamento(codigo); }

void TfmrCadMorteIAE::AposExcluirMovimento(const QString& codigo) {
    TmrCustomSQL::TVendaAproveitamentoLote v;
    // Code and account are enough to find the entry; the other fields stay at their defaults.
    v.cdMovAnimais = codigo;
    v.cdConta = m_conta;
    mrSQLFirebird.GravaVendaAproveitamentoLote(qyGeral(), v, false);
    qyGeral().Close();
}

void TfmrCadMorteIAE::VerificaEstoqueAproveitamento() {
    // Only the separate sale mode needs this, the same mode in which the form hides its own sale.
    if (!ContextoGranja.ModoVendaAproveitamento) return;
    const QString lote = TemLote() ? PegaCodigoLote() : Armazenado.cdLote;
    if (lote.isEmpty()) return;
    const bool ok = mrSQLFirebird.VerificaEstoqueMortesAproveitamento(qyGeral(), lote, QString::number(cdFase));
    qyGeral().Close();
    if (ok) return;
    ::MensagemErro(SubstituiParametros(msg_eMovimentacaoNaoPermitida,
                                     {QString::number(qtAnimais->GetValorInteiro()), FormataData(true, daMovimentacao->GetData()),
                                      QStringLiteral("\"") + NomeOperacao + QStringLiteral("\"")}) +
                 QStringLiteral("\r\n") + Traduz(QStringLiteral("Os animais foram usando na Venda de Aproveitamento")));
    // The focus goes to the date if that was changed, otherwise to the quantity, as one of the two
    // is what the user has to correct.
    if (daMovimentacao->GetData() != Armazenado.dtMovimentacao && daMovimentacao->isEnabled())
        daMovimentacao->setFocus(Qt::OtherFocusReason);
    else if (qtAnimais->isEnabled())
        qtAnimais->setFocus(Qt::OtherFocusReason);
    throw EAbortSilencioso();
}

void TfmrCadMorteIAE::LimpaCampos() {
    TfmrCadMovimentacaoBaseIAE::LimpaCampos();
    seCausa->Clear();
    Valor->Clear();
    seEntidade->Clear();
}
