/*
 * Builds and drives the entry form for piglet deaths in a lactating sow's litter. Choosing the sow
 * loads HistoricoLactante, the shared state holding the neighbouring events, the mean birth date
 * and the piglet balance; the date check, the quantity check and the record to be written all read
 * from it. Confirming first asks about a later stock adjustment, then goes through the base class
 * to the validations and the write. In an edit, PreencheCampos must set the record's key,
 * farrowing and quantity before the sow lookup runs, because the handler of that lookup uses all
 * three.
 */
#include "events/sows/TfmrCadMorteMaternidadeIAE.h"

#include "registrations/TfmrCadCausaIAE.h"
#include "ui/controls/TvdCheckBox.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/NomesEventos.h"
#include "core/herd/TextosRebanho.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdTime.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CadastroProduto.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"
#include "ui/herd/fmrFormMensagemMatriz.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>

namespace {
// Key of the limits for the mean age at death; ValidaDataMorte uses it to position qyParam before
// comparing the age.
const TLimiteLido kIdadeMediaMorte{{QStringLiteral("fmrCadMorteMaternidadeIAE")}, {2}, QStringLiteral("IdadeMedia")};
constexpr int kRotulo = 20, kCampo = 112, kLinha = 27;
// Rows start 18 pixels below the band drawn at the top of the base form.
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 18;
// The employee and hour rows the form loses when the farm does not record them.
constexpr int kAlturaFuncionarioHora = 55;

// Fields are only resized by the constructor, so their position comes from here: labels in one
// column, fields in another, both on row y.
TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo, int y) {
    return CriaRotulo(p, nome, texto, campo, kRotulo, y, 90, kCampo);
}

// The 3-pixel drop lines the text up with the middle of the 21-pixel-high field on the same row.
QLabel* etiqueta(QWidget* p, const char* nome, int x, int y, int largura) {
    auto* l = new QLabel(p);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(x, y + 3, largura, 16);
    return l;
}

// Only an exact "N" drops the employee and hour; an empty or different flag value keeps both.
// Layout, height and the saved record all depend on this one test, so they stay consistent.
bool semFuncionarioHora() { return ContextoGranja.Flag(QStringLiteral("flFuncHora")) == QLatin1String("N"); }
}  // namespace

TfmrCadMorteMaternidadeIAE::TfmrCadMorteMaternidadeIAE(QWidget* parent) : TfmrBaseMatrizIAE(parent) {
    setObjectName(QStringLiteral("fmrCadMorteMaternidadeIAE"));
    setWindowTitle(QStringLiteral("Morte"));
    resize(640, 330);
    QWidget* p = vdPanel1;
    lbSaldo = etiqueta(p, "lbSaldo", kCampo + 156, kTopo, 130);

    // The kTopo row is left for the sow field that comes from the base class, with lbSaldo beside
    // it. Each field below advances y by kLinha, so a new row shifts the ones after it.
    int y = kTopo + kLinha;
    daMovimentacao = new TvdDate(p);
    daMovimentacao->setObjectName(QStringLiteral("daMovimentacao"));
    daMovimentacao->resize(100, 21);
    stData = rotulo(p, "stData", QStringLiteral("&Data"), daMovimentacao, y);
    stData->vdGenero = geFeminino;
    stData->SetvdRequiredField(true);
    daMovimentacao->OnExit = [this](QObject*) { daMovimentacaoExit(); };
    lbIdade = etiqueta(p, "lbIdade", kCampo + 130, y, 150);

    qtAnimais = new TvdMoney(p);
    qtAnimais->setObjectName(QStringLiteral("qtAnimais"));
    qtAnimais->resize(50, 21);
    qtAnimais->SetvdDecimals(0);
    // With no decimals and two characters, the most that can be typed in one record is 99 piglets.
    qtAnimais->SetMaxLength(2);
    qtAnimais->SetvdPermitionToEmpty(true);
    stQuantidade = rotulo(p, "stQuantidade", QStringLiteral("&Quantidade"), qtAnimais, y += kLinha);
    stQuantidade->vdGenero = geFeminino;
    stQuantidade->SetvdRequiredField(true);

    seCausa = new TvdSearch(p);
    seCausa->setObjectName(QStringLiteral("seCausa"));
    seCausa->resize(200, 21);
    stCausa = rotulo(p, "stCausa", QStringLiteral("&Causa"), seCausa, y += kLinha);
    stCausa->vdGenero = geFeminino;
    stCausa->SetvdRequiredField(true);
    // A cause can be registered from inside the lookup: the first hook presets the form that
    // opens, the second leaves the closing to the base handler.
    seCausa->EventosCadastro.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) { seCausavdOnAfterCreateForm(s, f); };
    seCausa->EventosCadastro.vdOnAfterCloseForm = [this](QObject* s, QWidget* f, int r) { eventoOnAfterCloseForm(s, f, r); };

    seFuncionario = new TvdSearch(p);
    seFuncionario->setObjectName(QStringLiteral("seFuncionario"));
    seFuncionario->resize(200, 21);
    stFuncionario = rotulo(p, "stFuncionario", QStringLiteral("&Funcionário"), seFuncionario, y += kLinha);

    Hora = new TvdTime(p);
    Hora->setObjectName(QStringLiteral("Hora"));
    Hora->resize(60, 21);
    stHora = rotulo(p, "stHora", QStringLiteral("&Hora"), Hora, y += kLinha);
    stHora->vdGenero = geFeminino;

    lbAviso = new QLabel(p);
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    lbAviso->setWordWrap(true);
    lbAviso->setGeometry(kRotulo, y + kLinha + 4, 380, 32);
    lbAviso->setText(Traduz(QStringLiteral("Algumas informações não podem ser alteradas, pois já tem operação posterior")));
    QPalette pal = lbAviso->palette();
    pal.setColor(QPalette::WindowText, QColor(0xF2, 0x65, 0x54));
    lbAviso->setPalette(pal);
    // The hidden state is more than visual: GravaDados reads it to decide whether the litter is
    // replayed. Showing or hiding this label elsewhere would change how the record is written.
    lbAviso->hide();

    // Replaces the button's handler so that the form height is set again after the base class has
    // handled the click.
    btInfo->OnClick = [this] { btInfoClickMorte(); };
}

void TfmrCadMorteMaternidadeIAE::FormCreate() {
    TfmrBaseMatrizIAE::FormCreate();
    // Taken once, after the base creation, as the fixed reference for AjustaAltura. Subtracting
    // from the current height instead would shrink the form at every call.
    m_alturaProjeto = height();
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrMatriz");
    // Each extra grid column is written as field;caption;width, and the field names must match
    // columns returned by the queries that PreparaTela installs.
    ConfiguraPesquisaMatriz(p, Traduz(QStringLiteral("Matrizes Lactantes")), {}, true,
                            {QStringLiteral("nuCiclos;") + Traduz(QStringLiteral("Ciclo")) + QStringLiteral(";35"),
                             QStringLiteral("UltimaOperacao;") + Traduz(QStringLiteral("Última Operação")) + QStringLiteral(";100"),
                             QStringLiteral("dtUltimaOperacao;") + Traduz(QStringLiteral("Data")) + QStringLiteral(";78"),
                             QStringLiteral("Dias;") + Traduz(QStringLiteral("Dias")) + QStringLiteral(";35"),
                             QStringLiteral("DiasEmLactacaoLeitao;") + Traduz(QStringLiteral("Idade Leitões")) + QStringLiteral(";83"),
                             QStringLiteral("Saldo;") + Traduz(QStringLiteral("Saldo")) + QStringLiteral(";35")});
    // An unqualified key for now; PreparaTela replaces it with one carrying the table alias of the
    // query it chooses.
    p.vdPrimaryKeyName = QStringLiteral("cdMatriz");
    AplicaPresetPesquisa(seMatriz, p);
    lbIdade->clear();
    lbSaldo->clear();
    const bool esconde = semFuncionarioHora();
    for (QWidget* w : {static_cast<QWidget*>(stFuncionario), static_cast<QWidget*>(seFuncionario), static_cast<QWidget*>(stHora),
                       static_cast<QWidget*>(Hora)})
        w->setVisible(!esconde);
}

void TfmrCadMorteMaternidadeIAE::seCausavdOnAfterCreateForm(QObject* sender, QWidget* form) {
    eventoOnAfterCreateForm(sender, form);
    auto* causa = qobject_cast<TfmrCadCausaIAE*>(form);
    if (!causa) return;
    // a cause registered here is a death cause of maternity piglets
    for (TvdCheckBox* ck : {causa->cbMorte, causa->ckLeitaoMat}) {
        // Checked and then locked, so the user cannot register from here a cause that this form's
        // own lookup, filtered on lactating piglets, would leave out.
        ck->SetChecked(true);
        ck->setEnabled(false);
    }
    causa->btLeitaoMat->setEnabled(false);
}

void TfmrCadMorteMaternidadeIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrMovAnimais"));
    SetCampoChave(QStringLiteral("cdMovAnimais"));
    SetOperacaoMatriz(QLatin1Char('O'));
    // No control on the form shows the key: an insertion takes it from Codigo(), the other modes
    // from m_chave.
    ControleChave = nullptr;
}

void TfmrCadMorteMaternidadeIAE::AjustaAltura() {
    // With a design height of 330, a farm that does not record employee and hour gets 330 - 55 =
    // 275. Repeated calls give the same result.
    resize(width(), m_alturaProjeto - (semFuncionarioHora() ? kAlturaFuncionarioHora : 0));
}

void TfmrCadMorteMaternidadeIAE::btInfoClickMorte() {
    btInfoClick();
    AjustaAltura();
}

// Lists the company's active employees. The argument is the employee already on the record, who
// has to remain selectable even if inactive by now; it is empty for an insertion.
void TfmrCadMorteMaternidadeIAE::listaFuncionarios(const QString& incluido) {
    seFuncionario->Config.vdTableName = QStringLiteral("emrFuncionario");
    seFuncionario->Config.vdPrimaryKeyName = QStringLiteral("cdFuncionario");
    seFuncionario->Config.vdSearchFields = {QStringLiteral("cdFuncionario"), QStringLiteral("nmFuncionario")};
    seFuncionario->Config.vdTextFields = {QStringLiteral("nmFuncionario")};
    seFuncionario->Config.vdGridFields = {QStringLiteral("cdFuncionario;") + Traduz(QStringLiteral("Código")) + QStringLiteral(";45"),
                                          QStringLiteral("nmFuncionario;") + Traduz(QStringLiteral("Nome")) + QStringLiteral(";150")};
    seFuncionario->vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Funcionário"));
    QString ativos = QStringLiteral("flAtivo = 'S'");
    // The parentheses matter: AND binds tighter than OR, so without them the included employee
    // would escape the company filter in the WHERE clause.
    if (!incluido.isEmpty()) ativos = QStringLiteral("(") + ativos + QStringLiteral(" OR cdFuncionario = ") + TmrCustomSQL::CodigoSQL(incluido) + QLatin1Char(')');
    seFuncionario->Config.vdSQL = {QStringLiteral("SELECT cdFuncionario, nmFuncionario FROM emrFuncionario"),
                                   QStringLiteral("WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()) +
                                       QStringLiteral(" AND ") + ativos,
                                   QStringLiteral("ORDER BY nmFuncionario")};
}

void TfmrCadMorteMaternidadeIAE::PreparaTela() {
    // FormCreate must have run before this point, since it applies the sow preset and records the
    // design height used below.
    GaranteCriacao();
    TvdConnection* conexao = Ciclo.Conexao();
    seCausa->SetvdConnection(conexao);
    seFuncionario->SetvdConnection(conexao);
    TPresetPesquisa causa;
    causa.vdFormName = QStringLiteral("fmrCadCausaIAE");
    ConfiguraPesquisaCausa(causa, conexao);
    causa.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Causa de Morte"));
    causa.vdPrimaryKeyName = QStringLiteral("CA.cdCausa");
    AplicaPresetPesquisa(seCausa, causa);
    // Written into the lookup after the preset has been applied, so that the preset cannot replace
    // this query.
    mrSQLFirebird.RetornaCausasTipoOcorrencia(seCausa->Config.vdSQL, QStringLiteral("1"), QStringLiteral("flLeitaoLactante"),
                                              QLatin1Char('S'), Operacao() == QLatin1Char('I'), {});
    if (Operacao() == QLatin1Char('I')) {
        // The key's prefix has to match the alias in the query installed next: X for the lactating
        // sows offered to an insertion, M for the general selection used in the other modes.
        seMatriz->Config.vdPrimaryKeyName = QStringLiteral("X.cdMatriz");
        mrSQLFirebird.RetornaMatrizesMaeDeLeite(seMatriz->Config.vdSQL, {}, {}, {}, 2, false);
        listaFuncionarios({});
    } else {
        // The sow of an existing record cannot be exchanged; the wider query only serves to find
        // and display her, even if she no longer has a litter.
        seMatriz->setEnabled(false);
        seMatriz->Config.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
        TmrCustomSQL::TFiltroMatrizesSelecao todas;
        todas.ordem = QStringLiteral("M.Id1");
        mrSQLFirebird.RetornaMatrizesSelecao(seMatriz->Config.vdSQL, todas);
    }
    TfmrBaseMatrizIAE::PreparaTela();
    AjustaAltura();
    // the opener's sow is chosen at once and stays
    if (cdMatrizFixa != QLatin1String("-1")) {
        seMatriz->PesquisaCodigo(cdMatrizFixa);
        // Besides blocking the choice, the disabled state tells LimpaCampos to keep this sow
        // between insertions.
        seMatriz->setEnabled(false);
    }
}

void TfmrCadMorteMaternidadeIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    TvdQuery& d = *dsDadosCad;
    auto campo = [&](const char* nome) { return d.FieldByName(QString::fromLatin1(nome)); };
    // The farrowing and the key are stored before the sow is looked up further down, because
    // seMatrizvdAfterLookup passes both on when it loads the history.
    m_cdParto = campo("cdRelacionado").AsString().trimmed();
    m_chave = campo("cdMovAnimais").AsString().trimmed();
    daMovimentacao->SetData(campo("dtMovimentacao").AsDate());
    // The field works with a positive count, so a stored -3 is shown as 3. It is filled before the
    // sow lookup, whose handler adds it to the available balance.
    qtAnimais->SetValor(qAbs(campo("qtAnimais").AsInteger()));
    // Once the farrowing has a weaning, the quantity and date are frozen, as changing them would
    // alter a litter already closed. Cause, employee and hour remain editable, and the visible
    // warning makes GravaDados save without a replay.
    if (mrSQLFirebird.VerificaDesmameParto(qyGeral(), m_cdParto)) {
        qtAnimais->setEnabled(false);
        daMovimentacao->setEnabled(false);
        lbAviso->show();
    }
    qyGeral().Close();
    // Narrows the query to the record's own sow before searching for her code.
    seMatriz->Config.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
    TmrCustomSQL::TFiltroMatrizesSelecao uma;
    uma.cdMatriz = campo("cdAnimal").AsString().trimmed();
    mrSQLFirebird.RetornaMatrizesSelecao(seMatriz->Config.vdSQL, uma);
    seMatriz->PesquisaCodigo(uma.cdMatriz);
    if (!campo("cdCausa").IsNull()) seCausa->PesquisaCodigo(campo("cdCausa").AsString().trimmed());
    const QString funcionario = campo("cdFuncionario").IsNull() ? QString() : campo("cdFuncionario").AsString().trimmed();
    // The list is rebuilt with this employee included before the search, otherwise an inactive one
    // would not be found.
    listaFuncionarios(funcionario);
    if (!funcionario.isEmpty()) seFuncionario->PesquisaCodigo(funcionario);
    if (!campo("Hora").IsNull()) {
        const QVariant hora = campo("Hora").Value();
        // The column may arrive as a plain time or as a date and time; both are reduced to the
        // time of day.
        Hora->SetHora(hora.typeId() == QMetaType::QTime ? hora.toTime() : hora.toDateTime().time());
    }
}

void TfmrCadMorteMaternidadeIAE::FormShow() {
    TfmrBaseMatrizIAE::FormShow();
    // Repeats the preset only if the sow field is still empty after the base class has shown the
    // form; a sow already chosen is not looked up again.
    if (cdMatrizFixa != QLatin1String("-1") && seMatriz->text().trimmed().isEmpty()) {
        seMatriz->PesquisaCodigo(cdMatrizFixa);
        seMatriz->setEnabled(false);
    }
}

// Reloads the history for the sow now in the field. With an empty field the load still runs, with
// empty codes, and the balance label is cleared.
void TfmrCadMorteMaternidadeIAE::seMatrizvdAfterLookup(QObject*) {
    TCursorEspera cursor;
    const bool vazio = seMatriz->text().trimmed().isEmpty();
    const QString cdMatriz = vazio ? QString() : seMatriz->RetornaCampo(QStringLiteral("cdMatriz")).AsString().trimmed();
    const QString id1 = vazio ? QString() : seMatriz->RetornaCampo(QStringLiteral("Id1")).AsString().trimmed();
    qyDadosMatriz->SetConnection(Ciclo.Conexao());
    TmrMatrizLactanteController::CarregaOperacoesVizinhas(HistoricoLactante, *qyDadosMatriz, Operacao(), cdMatriz, id1,
                                                           QLatin1Char('O'), m_chave, m_cdParto, HojePrograma());
    if (!vazio) {
        if (!pnInfoMatriz->isHidden()) CarregaInfoMatriz(qyInfo, cdMatriz);
        // The record being edited has already been taken out of the balance, so its own quantity
        // is given back: with 8 piglets left and 2 deaths on the record, up to 10 can be entered.
        // The label below still shows the current balance of 8.
        if (Operacao() == QLatin1Char('A')) HistoricoLactante.SaldoDisponivel += int(qtAnimais->GetValorInteiro());
        if (qtAnimais->isEnabled()) lbSaldo->setText(FormataQuantidadeLeitoes(HistoricoLactante.Saldo));
    } else {
        // The code -1 stands for no sow, as it does in cdMatrizFixa, so the open panel does not
        // keep the previous sow's data.
        if (!pnInfoMatriz->isHidden()) CarregaInfoMatriz(qyInfo, QStringLiteral("-1"));
        lbSaldo->clear();
    }
}

// Clicking Cancel moves the focus out of the date field and fires its exit event; this test keeps
// a half-typed date from raising messages for someone who is giving up.
bool TfmrCadMorteMaternidadeIAE::saindoParaCancelar() const { return btCancelar && btCancelar->hasFocus(); }

void TfmrCadMorteMaternidadeIAE::daMovimentacaoExit() { ValidaDataMorte(); }

// Runs when the date field is left and again on confirming, since the sow may have been chosen
// after the date was typed. An empty date or a missing sow ends the check quietly, leaving
// required fields to the general validation.
void TfmrCadMorteMaternidadeIAE::ValidaDataMorte() {
    if (saindoParaCancelar()) return;
    const QDate data = daMovimentacao->GetData();
    if (!data.isValid()) {
        lbIdade->clear();
        return;
    }
    const THistoricoMatrizLactante& h = HistoricoLactante;
    if (h.cdMatriz.isEmpty()) return;
    // The date is judged against the sow's events on either side of it, taken from the loaded
    // history.
    const TEventoVizinho anterior{QString(h.FlagUltimaOperacao), h.UltimaOperacao, h.dtUltimaOperacao};
    const TEventoVizinho proximo{QString(h.FlagProximaOperacao), h.ProximaOperacao, h.dtProximaOperacao};
    ValidaDataEvento(daMovimentacao, data, anterior, proximo, RetornaNomeEvento(QLatin1Char('O')));
    // Without a mean birth date there is no age to show or to compare with the limits, so the
    // remaining checks are skipped.
    if (!h.dtMediaNascimento.isValid()) {
        lbIdade->clear();
        return;
    }
    const int idade = TmrMatrizLactanteController::IdadeMedia(h, data);
    lbIdade->setText(Traduz(QStringLiteral("Idade Média")) + QStringLiteral(": ") + QString::number(idade) + QLatin1Char(' ') +
                     Traduz(QStringLiteral("dias")));
    // Must come before the next call, which reads the limits from the record where qyParam is
    // positioned.
    LocalizaParametroValidacao(kIdadeMediaMorte);
    ValidaLimitesCampo(LimitesDoRegistro(qyParam), daMovimentacao, stData, idade, SemAtalho(stMatriz->text()).toLower(),
                       Traduz(QStringLiteral("Média de Nascimento")), RetornaNomeEvento(QLatin1Char('O')), h.dtMediaNascimento);
}

void TfmrCadMorteMaternidadeIAE::ValidaCamposObrigatorios() {
    TfmrBaseMatrizIAE::ValidaCamposObrigatorios();
    ValidaDataMorte();
    // Equal to the balance is accepted: with 10 available, 10 passes and 11 is refused.
    // SaldoDisponivel already includes the record's own quantity in an edit.
    if (qtAnimais->GetValorInteiro() > HistoricoLactante.SaldoDisponivel) {
        ::MensagemErro(msg_eSaldoMatrizLeitoes, {HistoricoLactante.Matriz, QString::number(HistoricoLactante.SaldoDisponivel)});
        if (qtAnimais->isEnabled() && qtAnimais->isVisible()) qtAnimais->setFocus(Qt::OtherFocusReason);
        // The message has been shown by now; the exception only stops the confirmation before
        // anything is written.
        throw EAbortSilencioso();
    }
}

void TfmrCadMorteMaternidadeIAE::btConfirmarClick() {
    const QDate data = daMovimentacao->GetData();
    if (data.isValid() && Ciclo.Conexao()) {
        // The record's own key goes along when it already exists; an insertion has none and sends
        // an empty string.
        const QDate acerto = mrSQLFirebird.RetornaAjusteEstoquePosterior(qyGeral(), Operacao() == QLatin1Char('I') ? QString() : m_chave, data);
        // The shared query is released before the question is asked and before the base handler
        // starts its own work with it.
        qyGeral().Close();
        if (!ConfirmaAcertoEstoquePosterior(acerto)) throw EAbortSilencioso();
    }
    TfmrBaseMatrizIAE::btConfirmarClick();
}

// Gathers the screen and the loaded history into the record to be written. The farrowing and the
// mean birth date come from the history, so the sow lookup must have run first.
TMorteMaternidade TfmrCadMorteMaternidadeIAE::morte() const {
    TMorteMaternidade m;
    m.cdMovAnimais = Operacao() == QLatin1Char('I') ? Codigo() : m_chave;
    m.cdEmpresa = vdAplicacao.GetEmpresa();
    m.cdParto = HistoricoLactante.cdParto;
    m.cdCausa = CodigoEscolhido(seCausa, "cdCausa");
    if (!semFuncionarioHora()) {
        m.cdFuncionario = CodigoEscolhido(seFuncionario, "cdFuncionario");
        const QTime h = Hora->GetHora();
        // The text is tested as well as the time, so that a blank field is not recorded as an
        // hour; the member then keeps its default.
        if (h.isValid() && !Hora->text().trimmed().isEmpty()) m.hora = h.toString(QStringLiteral("hh:mm"));
    }
    m.dtMovimentacao = daMovimentacao->GetData();
    m.dtNascimento = HistoricoLactante.dtMediaNascimento;
    m.mortos = int(qtAnimais->GetValorInteiro());
    return m;
}

void TfmrCadMorteMaternidadeIAE::GravaDados() {
    TfmrBaseMatrizIAE::GravaDados();
    const TMorteMaternidade m = morte();
    TPerguntasMaternidade perguntas;
    // A question supplied by the opener takes precedence; otherwise the standard dialog is used.
    perguntas.matrizSemLeitoes = PerguntaSemLeitoes ? PerguntaSemLeitoes : TPerguntaMatrizSemLeitoes(PerguntaMatrizSemLeitoes);
    // The warning is hidden unless PreencheCampos found a weaning, so new records and litters
    // still open are replayed. isHidden is used because isVisible would also be false while the
    // form itself is not on screen.
    const bool replay = lbAviso->isHidden();
    // A false result means the movement was not accepted: the user is told the quantity and date,
    // and the exception keeps the form open.
    if (!mrSQLFirebird.RegistraMorteMaternidade(qyGeral(), Operacao(), m, replay, perguntas)) {
        ::MensagemErro(msg_eMovimentacaoNaoPermitida,
                       {QString::number(m.mortos), FormataData(true, m.dtMovimentacao), RetornaNomeEvento(QLatin1Char('O'))});
        if (daMovimentacao->isEnabled()) daMovimentacao->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
    // Reached only after a successful write. It is not reset here, so the opener still sees it
    // after several insertions.
    if (Operacao() == QLatin1Char('I')) MorteIncluida = true;
}

void TfmrCadMorteMaternidadeIAE::ExcluiDados() {
    // Relies on the key and farrowing that PreencheCampos stored when the record was loaded.
    mrSQLFirebird.ExcluiMorteMaternidade(qyGeral(), m_chave, m_cdParto);
}

void TfmrCadMorteMaternidadeIAE::LimpaCampos() {
    TfmrBaseMatrizIAE::LimpaCampos();
    lbSaldo->clear();
    lbIdade->clear();
    qtAnimais->clear();
    seFuncionario->Clear();
    Hora->clear();
    // A sow that can be changed is cleared together with her history, so the next entry cannot be
    // checked against the previous litter.
    if (seMatriz->isEnabled()) {
        seMatriz->Clear();
        TmrMatrizLactanteController::LimpaHistorico(HistoricoLactante);
        seMatriz->setFocus(Qt::OtherFocusReason);
    } else {
        daMovimentacao->setFocus(Qt::OtherFocusReason);
        // The fixed sow stays, but her history must be read again: after saving 3 deaths from a
        // balance of 10, the next entry has to be limited to 7.
        seMatrizvdAfterLookup(seMatriz);
    }
}
