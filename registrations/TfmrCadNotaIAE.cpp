/*
 * Edits a purchase or sale note together with its discount or interest and its form of payment.
 * PreparaTela arranges the screen by integrator, note type and permissions, and PreencheCampos
 * loads a stored note. The radio and money handlers keep amount, percentage and final value in
 * step through moDescontoExit. Dados() gathers the fields into one TNota, which serves both the
 * duplicate check and the save, and GravaDados writes the note before its financial entry. The
 * flag m_gravou and the financial result carry the outcome of a save to the two buttons.
 */
#include "registrations/TfmrCadNotaIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/FormHelpers.h"
#include "core/util/SistemaIni.h"
#include "data/herd/Financeiro.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"
#include "ui/herd/PresetsPesquisa.h"

#include <functional>

namespace {
// Top of the first row, distance between rows and left edge of the fields, in pixels. The total is
// on row 3, so its top is 40 + 3 * 28 = 124.
constexpr int kTopo = 40;
constexpr int kLinha = 28;
constexpr int kCampo = 140;
// Section and key under which FormClose stores the payment letter and FormCreate reads it back;
// both must use the same pair.
const QString kSecaoNota = QStringLiteral("Nota");
const QString kChavePagamento = QStringLiteral("FormaPagamento");
}  // namespace

TfmrCadNotaIAE::TfmrCadNotaIAE(QWidget* parent) : TfmrFormConfirmarCancelarCad(parent) {
    setObjectName(QStringLiteral("fmrCadNotaIAE"));
    setWindowTitle(Traduz(QStringLiteral("Nota de Compra")));
    resize(480, 470);
    QWidget* p = vdPanel1;
    auto rotulo = [&](QWidget* pai, const char* nome, const char* texto, QWidget* controle, int x, int y, int largura,
                      bool obrigatorio) {
        auto* s = new TvdStaticText(QString::fromUtf8(texto), pai);
        s->setObjectName(QString::fromLatin1(nome));
        s->SetFocusControl(controle);
        s->SetvdRequiredField(obrigatorio);
        s->setGeometry(x, y, largura, 21);
        return s;
    };
    edNota = new TvdEdit(p);
    edNota->setObjectName(QStringLiteral("edNota"));
    edNota->setMaxLength(15);
    edNota->setGeometry(kCampo, kTopo, 140, 21);
    stNota = rotulo(p, "stNota", "&Número da nota", edNota, 10, kTopo, 128, true);
    stNota->vdGenero = geMasculino;
    daNota = new TvdDate(p);
    daNota->setObjectName(QStringLiteral("daNota"));
    daNota->setGeometry(kCampo, kTopo + kLinha, 110, 21);
    stData = rotulo(p, "stData", "&Data", daNota, 10, kTopo + kLinha, 128, true);
    seEntidade = new TvdSearch(p);
    seEntidade->setObjectName(QStringLiteral("seEntidade"));
    seEntidade->setGeometry(kCampo, kTopo + 2 * kLinha, 320, 21);
    stFornecedor = rotulo(p, "stFornecedor", "&Fornecedor", seEntidade, 10, kTopo + 2 * kLinha, 128, false);
    moValor = new TvdMoney(p);
    moValor->setObjectName(QStringLiteral("moValor"));
    // On the money fields the Tag tells moDescontoExit which value was edited: 2 is the
    // percentage, while 1, shared by the total and the amount, makes the amount the source. The
    // Tags of the radio buttons have a separate meaning, read in rgNaoIncluirClick.
    moValor->setProperty("Tag", 1);
    moValor->setGeometry(kCampo, kTopo + 3 * kLinha, 120, 21);
    stValor = rotulo(p, "stValor", "&Valor total da nota", moValor, 10, kTopo + 3 * kLinha, 128, true);
    edObs = new TvdEdit(p);
    edObs->setObjectName(QStringLiteral("edObs"));
    edObs->setMaxLength(255);
    edObs->setGeometry(kCampo, kTopo + 4 * kLinha, 320, 21);
    stObs = rotulo(p, "stObs", "&Observação", edObs, 10, kTopo + 4 * kLinha, 128, false);
    edSerie = new TvdEdit(p);
    edSerie->setObjectName(QStringLiteral("edSerie"));
    edSerie->setMaxLength(3);
    edSerie->setGeometry(kCampo, kTopo + 5 * kLinha, 50, 21);
    stSerie = rotulo(p, "stSerie", "&Série", edSerie, 10, kTopo + 5 * kLinha, 128, false);

    gbDesconto = new TGroupBox(QStringLiteral(" Incluir Descontos ou Juros "), p);
    gbDesconto->setObjectName(QStringLiteral("gbDesconto"));
    gbDesconto->setGeometry(10, kTopo + 6 * kLinha, 460, 104);
    // Qt makes radio buttons exclusive among those with the same parent, so the group box passed
    // as pai decides which buttons exclude one another. The adjustment and payment choices stay
    // independent because their boxes differ.
    auto radio = [&](QWidget* pai, const char* nome, const char* texto, int tag, int x, int y, int largura) {
        auto* r = new TvdRadioButton(QString::fromUtf8(texto), pai);
        r->setObjectName(QString::fromLatin1(nome));
        r->setProperty("Tag", tag);
        r->setGeometry(x, y, largura, 21);
        return r;
    };
    rgNaoIncluir = radio(gbDesconto, "rgNaoIncluir", "Não Incluir", 0, 12, 20, 120);
    rbDesconto = radio(gbDesconto, "rbDesconto", "Incluir Desconto", 1, 150, 20, 140);
    rbJuro = radio(gbDesconto, "rbJuro", "Incluir Juro", 2, 310, 20, 130);
    rgNaoIncluir->setChecked(true);
    moDesconto = new TvdMoney(gbDesconto);
    moDesconto->setObjectName(QStringLiteral("moDesconto"));
    moDesconto->setProperty("Tag", 1);
    moDesconto->setGeometry(130, 46, 110, 21);
    stDesconto = rotulo(gbDesconto, "stDesconto", "Descontos", moDesconto, 12, 46, 110, false);
    peDesconto = new TvdMoney(gbDesconto);
    peDesconto->setObjectName(QStringLiteral("peDesconto"));
    peDesconto->setProperty("Tag", 2);
    peDesconto->SetvdDecimals(5);
    peDesconto->SetvdSufix(QStringLiteral("%"));
    peDesconto->setGeometry(260, 46, 110, 21);
    moValorFinal = new TvdMoney(gbDesconto);
    moValorFinal->setObjectName(QStringLiteral("moValorFinal"));
    moValorFinal->setReadOnly(true);
    moValorFinal->setGeometry(130, 74, 110, 21);
    stValorFinal = rotulo(gbDesconto, "stValorFinal", "Valor Atual", moValorFinal, 12, 74, 110, false);

    gbPagamento = new TGroupBox(QStringLiteral(" Forma de Pagamento "), p);
    gbPagamento->setObjectName(QStringLiteral("gbPagamento"));
    gbPagamento->setGeometry(10, gbDesconto->geometry().bottom() + 8, 460, 50);
    rbAVista = radio(gbPagamento, "rbAVista", "À &vista", 0, 12, 20, 100);
    rbAPrazo = radio(gbPagamento, "rbAPrazo", "A &prazo", 0, 120, 20, 100);
    rbDeixarPendencia = radio(gbPagamento, "rbDeixarPendencia", "Dei&xar na pendência financeira", 0, 230, 20, 225);
    rbAVista->setChecked(true);

    // A refusal inside a handler ends the handler only (the warning was already shown).
    const auto protegido = [](const std::function<void()>& f) {
        // Qt does not support exceptions leaving a slot, and moDescontoExit throws when the total
        // is zero. The silent abort ends here without a second message; other standard exceptions
        // go to TrataExcecaoControle.
        try {
            f();
        } catch (const EAbortSilencioso&) {
        } catch (const std::exception& e) {
            TrataExcecaoControle(e);
        }
    };
    // The clicked signal comes from the user's action and not from setChecked, so code that
    // selects a button itself must also call rgNaoIncluirClick, as PreencheCampos does.
    for (TvdRadioButton* r : {rgNaoIncluir, rbDesconto, rbJuro})
        connect(r, &QRadioButton::clicked, this, [this, r, protegido] { protegido([&] { rgNaoIncluirClick(r); }); });
    // QLineEdit emits editingFinished on Enter or loss of focus, so the amounts are recalculated
    // once per finished entry and not at each keystroke.
    for (TvdMoney* m : {moDesconto, peDesconto, moValor})
        connect(m, &QLineEdit::editingFinished, this, [this, m, protegido] { protegido([&] { moDescontoExit(m); }); });
    seEntidade->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) { eventoOnAfterCreateForm(o, f); };
    seEntidade->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    PrimeiroControle = edNota;
}

// Restores the payment form stored by the last close. A missing or unknown letter leaves the
// selection as it was, which the constructor set to cash.
void TfmrCadNotaIAE::FormCreate() {
    TfmrFormConfirmarCancelarCad::FormCreate();
    const QString forma = LeIniSistema(kSecaoNota, kChavePagamento).trimmed();
    if (forma == QLatin1String("V")) rbAVista->setChecked(true);
    else if (forma == QLatin1String("P")) rbAPrazo->setChecked(true);
    else if (forma == QLatin1String("X")) rbDeixarPendencia->setChecked(true);
    // With rgNaoIncluir checked, as the constructor leaves it, this call only disables the
    // adjustment fields and sets the caption to "Descontos"; moDescontoExit then returns at once.
    // The sender affects the caption, not the selection.
    rgNaoIncluirClick(rbDesconto);
}

// Stores the letter of whichever option is checked at closing, without testing for a save. That
// includes an option set by PreencheCampos or AjustaSemFinanceiro.
void TfmrCadNotaIAE::FormClose() {
    TfmrFormConfirmarCancelarCad::FormClose();
    GravaIniSistema(kSecaoNota, kChavePagamento, QString(TipoPagamento()));
}

void TfmrCadNotaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("evdNota"));
    SetCampoChave(QStringLiteral("cdNota"));
}

// V is the answer whenever neither of the other two buttons is checked, so a letter always
// results.
QChar TfmrCadNotaIAE::TipoPagamento() const {
    if (rbAPrazo->isChecked()) return QLatin1Char('P');
    if (rbDeixarPendencia->isChecked()) return QLatin1Char('X');
    return QLatin1Char('V');
}

TAjusteNota TfmrCadNotaIAE::Ajuste() const {
    if (rbDesconto->isChecked()) return TAjusteNota::Desconto;
    if (rbJuro->isChecked()) return TAjusteNota::Juro;
    return TAjusteNota::Nenhum;
}

// The life cycle's preparation writes the title with the mode ("Nota de Compra - Inclusão").
void TfmrCadNotaIAE::atualizaTitulo(const QString& titulo) { setWindowTitle(titulo); }

// The integrator flag and the note type are settled first, since layout, captions and the entity
// search depend on them. The title is also set before the base preparation, which adds to it.
// Permissions come last because they may undo part of the layout.
void TfmrCadNotaIAE::PreparaTela() {
    TvdConnection* conexao = Ciclo.Conexao();
    seEntidade->SetvdConnection(conexao);
    // Without a connection the flag is false, so the series row is hidden and the supplier is
    // optional. PreencheCampos and GravaDados use the same flag to decide whether to touch the
    // series.
    m_integradora = conexao && RetornaIntegradora(*conexao).compare(Integradoras::Pollenta, Qt::CaseInsensitive) == 0;
    stSerie->setVisible(m_integradora);
    edSerie->setVisible(m_integradora);
    stFornecedor->SetvdRequiredField(m_integradora);
    // The groups follow the last row shown.
    gbDesconto->move(gbDesconto->x(), kTopo + (m_integradora ? 6 : 5) * kLinha);
    // With the series row the discount box starts at 40 + 6 * 28 = 208; QRect's bottom() is 208 +
    // 104 - 1 = 311, so the payment box goes to 319 and the form is 368 + 60 = 428 high. Without
    // that row everything moves up 28 pixels and the height is 392.
    gbPagamento->move(gbPagamento->x(), gbDesconto->geometry().bottom() + 8);
    resize(width(), gbPagamento->geometry().bottom() + 60);
    rbDeixarPendencia->setVisible(!vdAplicacao.GetMultiLanguage());
    moValor->SetvdSufix(Traduz(QStringLiteral("R$")));
    // An existing note brings its own type; for a new one m_tipoNota keeps the value it already
    // had. Type E is treated as a sale and every other value, including blank, as a purchase.
    if (Operacao() != QLatin1Char('I') && dsDadosCad && !dsDadosCad->IsEmpty())
        m_tipoNota = dsDadosCad->FieldByName(QStringLiteral("flTipoNota")).AsString().trimmed();
    const bool venda = m_tipoNota == QLatin1String("E");
    atualizaTitulo(Traduz(QStringLiteral("Nota de ")) + Traduz(venda ? QStringLiteral("Venda") : QStringLiteral("Compra")));
    stFornecedor->setText(Traduz(venda ? QStringLiteral("&Comprador") : QStringLiteral("&Fornecedor")));

    // The entities (the farm itself excepted), only active ones for a new note.
    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, m_tipoNota);
    entidade.vdFormName = QStringLiteral("fmrCadEntidadeIAE");
    // The preset is applied before the statement, search fields and caption are assigned, so these
    // assignments win over anything it set. The search fields use the alias E, which the statement
    // from RetornaEntidades must provide.
    AplicaPresetPesquisa(seEntidade, entidade);
    QStringList sql;
    mrSQLFirebird.RetornaEntidades(sql, false, false, Operacao() == QLatin1Char('I'));
    seEntidade->Config.vdSQL = sql;
    seEntidade->Config.vdSearchFields = {QStringLiteral("E.cdEntidade"), QStringLiteral("E.nmEntidade")};
    seEntidade->vdSearchFormCaption = Traduz(venda ? QStringLiteral("Compradores") : QStringLiteral("Fornecedores"));

    TfmrFormConfirmarCancelarCad::PreparaTela();

    // The farm's own terms for breeding animals go into the integrity rules, with fixed words in
    // their place when the context has none.
    if (Operacao() == QLatin1Char('E'))
        qyGeral().vdReferentialIntegrity = IntegridadeNota(ContextoGranja.Termo(3).plural.isEmpty() ? QStringLiteral("Reprodutores")
                                                                                                    : ContextoGranja.Termo(3).plural,
                                                           ContextoGranja.TermoReprodutor().isEmpty() ? QStringLiteral("Reprodutor")
                                                                                                      : ContextoGranja.TermoReprodutor());
    // Both flags start as true, so nothing is restricted without a connection. The pair serves two
    // queries: the first uses only the change right over the financial screen, the second only the
    // insert right over entities, without which the search loses its registration form.
    bool inclusao = true, alteracao = true;
    if (conexao) RetornaPermissaoTela(*conexao, QStringLiteral("fmrFinanceiro"), inclusao, alteracao);
    if (!alteracao) AjustaSemFinanceiro();
    if (conexao) RetornaPermissaoTela(*conexao, QStringLiteral("fmrCadEntidadeIAE"), inclusao, alteracao);
    if (!inclusao) seEntidade->SetvdFormName(QString());
}

// Runs after the normal layout because it replaces the height and positions set there. Checking
// rbDeixarPendencia makes TipoPagamento return X although the payment box is hidden.
void TfmrCadNotaIAE::AjustaSemFinanceiro() {
    resize(width(), 200);
    gbDesconto->hide();
    gbPagamento->hide();
    moValor->hide();
    stValor->hide();
    rbDeixarPendencia->setChecked(true);
    // The entity takes the row left by the hidden total, at 124, and the notes field follows at
    // 124 + 25 = 149. The entity must move first because the other position is computed from it.
    stFornecedor->move(stFornecedor->x(), moValor->y());
    seEntidade->move(seEntidade->x(), moValor->y());
    stObs->move(stObs->x(), seEntidade->y() + 25);
    edObs->move(edObs->x(), seEntidade->y() + 25);
}

// Needs PreparaTela to have run, since the series is read only under the flag set there. With no
// loaded record the fields stay unchanged.
void TfmrCadNotaIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdQuery& d = *dsDadosCad;
    edNota->setText(d.FieldByName(QStringLiteral("nuNota")).AsString().trimmed());
    daNota->SetData(d.FieldByName(QStringLiteral("dtNota")).AsDate());
    const TvdField entidade = d.FieldByName(QStringLiteral("cdEntidade"));
    // Kept so that GravaDados can tell whether a change gave the note another entity; null is held
    // as an empty string, the form Dados() gives a blank entity.
    m_entidadeOriginal = entidade.IsNull() ? QString() : entidade.AsString().trimmed();
    if (!m_entidadeOriginal.isEmpty()) seEntidade->PesquisaCodigo(m_entidadeOriginal);
    const TvdField total = d.FieldByName(QStringLiteral("vlTotalNota"));
    if (!total.IsNull()) moValor->SetValor(total.AsFloat());
    edObs->setText(d.FieldByName(QStringLiteral("Obs")).AsString().trimmed());
    const TvdField atual = d.FieldByName(QStringLiteral("vlTotalAtual"));
    const double v = moValor->GetValor();
    if (!atual.IsNull()) moValorFinal->SetValor(atual.AsFloat());
    const double f = atual.IsNull() ? 0 : atual.AsFloat();
    // The kind of adjustment is not read from the record but worked out from the two totals. A
    // total of 1000 with a current value of 950 gives a discount of 50, and one of 1030 gives
    // interest of 30. A null, zero or equal current value means no adjustment.
    if (!atual.IsNull() && f != v && f != 0) {
        // The amount and the button must be set before rgNaoIncluirClick, because it leads to
        // moDescontoExit, which reads both to obtain the percentage and the final value.
        moDesconto->SetValor(qAbs(f - v));
        (f > v ? rbJuro : rbDesconto)->setChecked(true);
        rgNaoIncluirClick(f > v ? rbJuro : rbDesconto);
    } else {
        moValorFinal->SetValor(0);
        rgNaoIncluir->setChecked(true);
        rgNaoIncluirClick(rgNaoIncluir);
    }
    const QString pagamento = d.FieldByName(QStringLiteral("flTipoPagamento")).AsString().trimmed();
    if (pagamento == QLatin1String("V")) rbAVista->setChecked(true);
    else if (pagamento == QLatin1String("P")) rbAPrazo->setChecked(true);
    else if (pagamento == QLatin1String("X")) rbDeixarPendencia->setChecked(true);
    if (m_integradora) edSerie->setText(d.FieldByName(QStringLiteral("serie")).AsString().trimmed());
}

// Enabling depends on whether rgNaoIncluir is checked, not on the sender, whose Tag only picks the
// caption; Tag 0 leaves the caption alone. Passing moValor at the end keeps the amount and
// recomputes the percentage for the kind now selected.
void TfmrCadNotaIAE::rgNaoIncluirClick(QObject* sender) {
    const bool incluir = !rgNaoIncluir->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{moDesconto, peDesconto, stDesconto, stValorFinal, moValorFinal})
        w->setEnabled(incluir);
    const int tag = sender ? sender->property("Tag").toInt() : 0;
    if (tag == 1) stDesconto->setText(Traduz(QStringLiteral("Descontos")));
    else if (tag == 2) stDesconto->setText(Traduz(QStringLiteral("Juros")));
    moDescontoExit(moValor);
}

void TfmrCadNotaIAE::moDescontoExit(QObject* sender) {
    // With no adjustment the final value may keep an old number on screen. It does no harm to the
    // record, since Dados() sends 0 in that case.
    if (rgNaoIncluir->isChecked()) return;
    const double v = moValor->GetValor();
    // A zero total gives nothing to calculate from. While the form is hidden this is normal setup
    // and is ignored; once visible, the user is warned, the adjustment is cleared and the
    // exception ends the handler.
    if (v == 0) {
        if (!isVisible()) return;  // nothing typed yet while the form is being set up
        ::MensagemAtencao(QStringLiteral("O valor da nota tem que ser maior que zero"));
        moDesconto->SetValor(0);
        peDesconto->SetValor(0);
        FocaControle(moValor);
        throw EAbortSilencioso();
    }
    const TAjusteNota ajuste = Ajuste();
    TCalculoAjuste c;
    // The field just edited is the source and its partner is overwritten. Leaving the percentage
    // rewrites the amount; leaving the amount or the total keeps the amount and rewrites the
    // percentage.
    if (sender && sender->property("Tag").toInt() == 2) {
        c = AjustePorPercentual(v, peDesconto->GetValor(), ajuste);
        moDesconto->SetValor(c.valor);
    } else {
        c = AjustePorValor(v, moDesconto->GetValor(), ajuste);
        peDesconto->SetValor(c.percentual);
    }
    if (c.valido()) {
        moValorFinal->SetValor(c.final);
        return;
    }
    ::MensagemAtencao(QStringLiteral("O valor de desconto tem que ser menor que o valor da nota"));
    // A refused adjustment goes back to zero and the final value to the full total, but the chosen
    // button stays checked. If saved like that, the note has equal totals and PreencheCampos later
    // shows it as having no adjustment.
    moDesconto->SetValor(0);
    peDesconto->SetValor(0);
    moValorFinal->SetValor(v);
}

// Blank fields become neutral values: a null date, a zero total, an empty entity. The current
// total is 0 without an adjustment, so a plain note of 1000 carries 1000 and 0, while one with a
// discount of 50 carries 1000 and 950.
TNota TfmrCadNotaIAE::Dados() const {
    TNota n;
    n.nuNota = edNota->text();
    n.dtNota = daNota->text().trimmed().isEmpty() ? QDate() : daNota->GetData();
    n.vlTotalNota = moValor->text().trimmed().isEmpty() ? 0 : moValor->GetValor();
    if (!seEntidade->text().trimmed().isEmpty()) n.cdEntidade = seEntidade->RetornaCampo(QStringLiteral("cdEntidade")).AsString().trimmed();
    n.flTipoPagamento = TipoPagamento();
    n.obs = edObs->text();
    n.flTipoNota = m_tipoNota;
    n.vlTotalAtual = Ajuste() == TAjusteNota::Nenhum || moValorFinal->text().trimmed().isEmpty() ? 0 : moValorFinal->GetValor();
    return n;
}

void TfmrCadNotaIAE::ValidaCamposObrigatorios() {
    // The required fields include the total, which must be above zero.
    TfmrFormConfirmarCancelarCad::ValidaCamposObrigatorios();
    // A new note has no key yet, so -1 is passed where a change passes the key of the note being
    // edited.
    const QString atual = Operacao() == QLatin1Char('I') ? QStringLiteral("-1") : PegaValorChave();
    if (NotaDuplicada(*Ciclo.Conexao(), Dados(), ContextoGranja.cdEmpresa, atual)) {
        ::MensagemAtencao(QStringLiteral("Essa nota fiscal já foi cadastrada anteriormente."));
        FocaControle(edNota);
        throw EAbortSilencioso();
    }
    // Comes last, so a duplicate number is reported before any problem with the date.
    ValidaDataFutura(daNota);
}

// The flag m_gravou is lowered before the writes and raised only after both the note and its
// financial entry have gone through. If either throws, it stays false and btCancelarClick drops
// the code.
void TfmrCadNotaIAE::GravaDados() {
    TfmrFormConfirmarCancelarCad::GravaDados();
    m_gravou = false;
    TvdConnection& c = *Ciclo.Conexao();
    const TNota n = Dados();
    const QString cd = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    GravaNota(c, Operacao(), cd, ContextoGranja.cdEmpresa, n);
    // The financial entry is tied to the note by the key cd, so it uses the same key as GravaNota.
    // Its amount takes the adjustment into account, and the result is kept for btConfirmarClick.
    m_resultadoFinanceiro = vdFinanceiro.Executa(c, QStringLiteral("N"), cd, {}, n.cdEntidade, QString(Operacao()),
                                                 QString(n.flTipoPagamento), n.obs, ValorFinanceiroNota(n, Ajuste()), n.dtNota);
    m_gravou = true;
    // The records that point to the note follow a change of its entity.
    if (Operacao() == QLatin1Char('A') && n.cdEntidade != m_entidadeOriginal) PropagaEntidadeNota(c, cd, n.cdEntidade);
    if (m_integradora) {
        // The word NULL is passed as the branch when the note has no entity; otherwise the branch
        // is derived from the entity's CgcCpf.
        QString filial = QStringLiteral("NULL");
        if (!n.cdEntidade.isEmpty()) filial = FilialNota(seEntidade->RetornaCampo(QStringLiteral("CgcCpf")).AsString());
        GravaSerieFilialNota(c, cd, edSerie->text(), filial);
    }
}

// Confirmation is asked unless the note was left pending, and declining aborts before anything is
// deleted. The financial entries are removed in either case, and before the base step excludes the
// note.
void TfmrCadNotaIAE::ExcluiDados() {
    if (!rbDeixarPendencia->isChecked() &&
        ::MensagemConfirmacao(QStringLiteral("Ao excluir esta nota, você excluíra também o movimento financeiro vinculado a ela.") +
                              QStringLiteral("\rDeseja continuar?")) != mrYes)
        throw EAbortSilencioso();
    ExcluiFinanceiroNota(*Ciclo.Conexao(), PegaValorChave());
    TfmrFormConfirmarCancelarCad::ExcluiDados();
}

void TfmrCadNotaIAE::btConfirmarClick() {
    TfmrFormConfirmarCancelarCad::btConfirmarClick();
    // The visibility test avoids closing again a form that the base step has already closed. A
    // form opened with origin F is not closed here.
    if (m_origem != QLatin1Char('F') && m_resultadoFinanceiro && isVisible()) {
        setResult(mrOk);
        close();
    }
}

// The flag describes the last save attempted: after a completed one the code is kept for the
// caller, but a later attempt that fails lowers it again and the code is cleared here.
void TfmrCadNotaIAE::btCancelarClick() {
    // The caller takes no code from a form whose last save did not complete.
    if (!m_gravou) SetCodigo(QString());
    TfmrFormConfirmarCancelarCad::btCancelarClick();
}
