/*
 * Enters, edits and deletes the nurse farrowing of a sow who takes in piglets without having
 * farrowed them, kept as a row of emrParto. Choosing the sow fills HistoricoLactante, which
 * supplies the date of a new record and is what the date check, the saving and the deletion rely
 * on. PreparaTela must configure the lookups for the current mode before PreencheCampos loads a
 * stored record. The validation methods run both when a field is left and again on confirm. On
 * saving, a new record first gets its farrowing and then, as in an edit, its quantity, mean birth
 * date and place.
 */
#include "events/sows/TfmrCadMovimentacaoMaeDeLeiteIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/herd/LimitesValidacao.h"
#include "core/herd/NomesEventos.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "events/sows/ValidacaoMatrizLactante.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"

#include <QLabel>

namespace {
// Pixel grid of the form: labels start at x 20, fields at x 170, and each row lies 27 below the
// one before.
constexpr int kRotulo = 20, kCampo = 170, kLinha = 27;
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 18;
// The age limits are looked up under the piglet movement form's name, so both forms obey the same
// farm settings. Changing this text would leave the query in leParametroIdade without its row.
const QString kTelaMovimento = QStringLiteral("fmrCadMovimentacaoLeitaoIAE");
// The piglets' age at a maternity movement.
const TLimiteLido kIdadeMediaMovimento{{kTelaMovimento}, {2}, QStringLiteral("IdadeMedia")};

TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo, int y, bool feminino = false) {
    return CriaRotulo(p, nome, texto, campo, kRotulo, y, 145, kCampo, feminino);
}

}  // namespace

// Rows are laid out from top to bottom by adding kLinha to y inside the calls, so the order of
// these blocks is the order on screen. Six rows take y from kTopo to kTopo + 135.
TfmrCadMovimentacaoMaeDeLeiteIAE::TfmrCadMovimentacaoMaeDeLeiteIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrCadMovimentacaoMaeDeLeiteIAE"));
    setWindowTitle(QStringLiteral("Mãe de leite"));
    resize(470, 300);
    QWidget* p = vdPanel1;
    m_qyParamMovimento = new TvdQuery(nullptr, this);

    int y = kTopo;
    seMaeDeLeite = CriaControle<TvdSearch>(p, "seMaeDeLeite", 150);
    stMatrizMaeLeite = rotulo(p, "stMatrizMaeLeite", QStringLiteral("&Mãe de leite"), seMaeDeLeite, y, true);
    stMatrizMaeLeite->SetvdRequiredField(true);
    seMaeDeLeite->vdAfterLookup = [this](QObject*) { seMaeDeLeitevdAfterLookup(); };
    // Clearing shares the lookup handler, which sees the empty text and resets the history and the
    // date field.
    seMaeDeLeite->vdOnClear = [this](QObject*) { seMaeDeLeitevdAfterLookup(); };
    seMaeDeLeite->vdOnLookupError = [this](QObject*, bool& mostra) { seMatrizDoadoravdOnLookupError(mostra); };

    daMovimentacao = CriaControle<TvdDate>(p, "daMovimentacao", 100);
    stDataMovimentacao = rotulo(p, "stDataMovimentacao", QStringLiteral("&Data da movimentação"), daMovimentacao, y += kLinha, true);
    stDataMovimentacao->SetvdRequiredField(true);
    daMovimentacao->OnExit = [this](QObject*) { daMovimentacaoExit(); };

    qtAnimais = CriaNumero(p, "qtAnimais", 0, 45, 2);
    stQuantidade = rotulo(p, "stQuantidade", QStringLiteral("Animais &recebidos"), qtAnimais, y += kLinha);
    stQuantidade->SetvdRequiredField(true);

    moDiasLeitao = CriaNumero(p, "moDiasLeitao", 0, 60, 3);
    // The field may stay blank, which is different from a typed 0: a blank age skips the limit
    // check in ValidaIdadeLeitoes.
    moDiasLeitao->SetvdPermitionToEmpty(true);
    moDiasLeitao->SetvdSufix(QStringLiteral("dias"));
    moDiasLeitao->move(kCampo, y += kLinha);
    // marked required, but bound to no control: an empty age counts as 0 days
    stDataMediaNasc = rotulo(p, "stDataMediaNasc", QStringLiteral("Idade"), nullptr, y, true);
    stDataMediaNasc->SetvdRequiredField(true);
    moDiasLeitao->OnExit = [this](QObject*) { moDiasLeitaoExit(); };

    seSala = CriaControle<TvdSearch>(p, "seSala", 150);
    stSala = rotulo(p, "stSala", QStringLiteral("Localização"), seSala, y += kLinha, true);
    seSala->EventosCadastro.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) {
        // The extra set-up applies only to the room form; a different form goes to the general
        // handler instead.
        auto* sala = qobject_cast<TfmrCadSalaIAE*>(f);
        if (!sala) return eventoOnAfterCreateForm(s, f);
        ConfiguraCadastroSala(sala, {QStringLiteral("P")});
        sala->SetAbertoPelaPesquisa(true);
    };
    seSala->EventosCadastro.vdOnAfterCloseForm = [this](QObject* s, QWidget* f, int r) { eventoOnAfterCloseForm(s, f, r); };
    edBaia = CriaControle<TvdEdit>(p, "edBaia", 80);
    // Limits the typed text by the nuBaia column of emrParto, the column PreencheCampos reads the
    // pen back from.
    LimitaPelaColuna(edBaia, QStringLiteral("emrParto"), QStringLiteral("nuBaia"));
    stBaia = rotulo(p, "stBaia", QStringLiteral("Baia"), edBaia, y += kLinha, true);

    lbAvisoAlteracao = new QLabel(p);
    lbAvisoAlteracao->setObjectName(QStringLiteral("lbAvisoAlteracao"));
    lbAvisoAlteracao->setWordWrap(true);
    lbAvisoAlteracao->setGeometry(kRotulo, y + kLinha + 4, 420, 34);
    lbAvisoAlteracao->setText(Traduz(QStringLiteral("As informações não podem ser alteradas, pois a mãe de leite já desmamou os leitões.")));
    QPalette pal = lbAvisoAlteracao->palette();
    pal.setColor(QPalette::WindowText, QColor(0xF2, 0x65, 0x54));
    lbAvisoAlteracao->setPalette(pal);
    // Its hidden state doubles as a flag: PreencheCampos shows the label for a weaned litter, and
    // GravaDados writes the litter's data only while it is hidden.
    lbAvisoAlteracao->hide();
    resize(width(), y + kLinha + 130);
}

// The preset for the sow lookup is applied once here; its query is set later, by
// ConfiguraPesquisaMaeDeLeite for a new record or by PreencheCampos for a stored one.
void TfmrCadMovimentacaoMaeDeLeiteIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadFase::FormCreate();
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrMatriz");
    ConfiguraPesquisaMatriz(p, Traduz(QStringLiteral("Matrizes Vazias")), QStringLiteral("M."), true,
                            {QStringLiteral("nuCiclos;") + Traduz(QStringLiteral("Ciclo")) + QStringLiteral(";35"),
                             QStringLiteral("UltimaOperacao;") + Traduz(QStringLiteral("Última Operação")) + QStringLiteral(";100"),
                             QStringLiteral("Dias;") + Traduz(QStringLiteral("Dias")) + QStringLiteral(";35")});
    p.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
    AplicaPresetPesquisa(seMaeDeLeite, p);
}

// No control holds the key, so ControleChave is null and the code of a stored record is taken from
// Ciclo.ValorChaveAtual.
void TfmrCadMovimentacaoMaeDeLeiteIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrParto"));
    SetCampoChave(QStringLiteral("cdParto"));
    ControleChave = nullptr;
}

// When the user clicks Cancel, the button already has the focus by the time the field's exit
// handler runs. Testing it here lets the user leave with an invalid date or age without being
// stopped by a message.
bool TfmrCadMovimentacaoMaeDeLeiteIAE::saindoParaCancelar() const { return btCancelar && btCancelar->hasFocus(); }

// The room and pen are recorded on the sow only for the farm settings A and M; PreparaTela hides
// both fields for other values.
bool TfmrCadMovimentacaoMaeDeLeiteIAE::salaMatriz() const {
    const QString l = ContextoGranja.flLocalizacao.trimmed();
    return l == QLatin1String("A") || l == QLatin1String("M");
}

void TfmrCadMovimentacaoMaeDeLeiteIAE::ConfiguraPesquisaMaeDeLeite() {
    seMaeDeLeite->Config.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
    mrSQLFirebird.RetornaMatrizesVaziasAptas(seMaeDeLeite->Config.vdSQL);
}

void TfmrCadMovimentacaoMaeDeLeiteIAE::PreparaTela() {
    GaranteCriacao();
    TvdConnection* conexao = Ciclo.Conexao();
    for (TvdSearch* s : {seMaeDeLeite, seSala}) s->SetvdConnection(conexao);
    m_qyParamMovimento->SetConnection(conexao);
    // Only a new record may choose a sow, from those without a litter. In modes A and E the sow is
    // fixed, because the stored farrowing belongs to her.
    if (Operacao() == QLatin1Char('I')) ConfiguraPesquisaMaeDeLeite();
    else seMaeDeLeite->setEnabled(false);
    const bool comSala = salaMatriz();
    stSala->SetvdRequiredField(comSala);
    for (QWidget* w : {static_cast<QWidget*>(stSala), static_cast<QWidget*>(seSala), static_cast<QWidget*>(stBaia),
                       static_cast<QWidget*>(edBaia)})
        w->setVisible(comSala);
    // The warning goes under the last visible row: below the pen, or two rows (54 pixels) higher,
    // below the age, when the room and pen are hidden.
    lbAvisoAlteracao->move(kRotulo, (comSala ? static_cast<QWidget*>(edBaia) : moDiasLeitao)->y() + kLinha + 4);
    TPresetPesquisa sala;
    ConfiguraPesquisaSala(sala, RetornaNomeFase(2, false));
    sala.vdFormName = QStringLiteral("fmrCadSalaIAE");
    AplicaPresetPesquisa(seSala, sala);
    // Set after the preset is applied, so that these two fields replace whatever search and text
    // fields it brought.
    seSala->Config.vdSearchFields = seSala->Config.vdTextFields = {QStringLiteral("cdSala"), QStringLiteral("nmSala")};
    mrSQLFirebird.RetornaExpressaoNomeFase(seSala->Config.vdSQL, {2});
    TfmrFormConfirmarCancelarCadFase::PreparaTela();
    // a new lactating sow changes the hub's alerts
    SetAtualizaContadoresAlerta(true);
}

void TfmrCadMovimentacaoMaeDeLeiteIAE::PreencheCampos() {
    TfmrFormConfirmarCancelarCadFase::PreencheCampos();
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    // Must be set before the sow is looked up below, since seMaeDeLeitevdAfterLookup passes this
    // code on when it loads the history of a stored record.
    cdPartoMaeDeLeite = Ciclo.ValorChaveAtual;
    TvdQuery& q = qyGeral();
    q.Close();
    // The values are copied to locals before the query is closed, because the same query object
    // serves the weaning check further down.
    q.SQL() = QStringList{QStringLiteral("SELECT cdMatriz, cdCobertura, dtInicioParto, nuRecebido, dtMediaNascimento, cdSala, nuBaia "
                                         "FROM emrParto WHERE cdParto = ") +
                          TmrCustomSQL::CodigoSQL(cdPartoMaeDeLeite)};
    q.Open();
    if (q.IsEmpty()) {
        q.Close();
        return;
    }
    const QString cdMatriz = q.FieldByName(QStringLiteral("cdMatriz")).AsString().trimmed();
    m_cdCobertura = q.FieldByName(QStringLiteral("cdCobertura")).AsString().trimmed();
    const QDate data = q.FieldByName(QStringLiteral("dtInicioParto")).AsDate();
    const TvdField media = q.FieldByName(QStringLiteral("dtMediaNascimento"));
    const QDate dtMedia = media.IsNull() ? QDate() : media.AsDate();
    const int recebidos = int(q.FieldByName(QStringLiteral("nuRecebido")).AsInteger());
    const QString sala = q.FieldByName(QStringLiteral("cdSala")).IsNull() ? QString() : q.FieldByName(QStringLiteral("cdSala")).AsString().trimmed();
    edBaia->setText(q.FieldByName(QStringLiteral("nuBaia")).AsString().trimmed());
    q.Close();
    daMovimentacao->SetData(data);
    qtAnimais->SetValor(recebidos);
    // The age is not stored; it is worked out from the mean birth date. A mean birth on the 15th
    // and a movement on the 20th show 5 days, and a null date leaves the field blank.
    if (dtMedia.isValid()) moDiasLeitao->SetValor(dtMedia.daysTo(data));
    if (!sala.isEmpty()) seSala->PesquisaCodigo(sala);
    if (!cdMatriz.isEmpty()) {
        // This sow already has the nurse litter, so she is sought in the general sow selection and
        // not among the sows without a litter. The key name changes with the query.
        seMaeDeLeite->Config.vdPrimaryKeyName = QStringLiteral("cdMatriz");
        TmrCustomSQL::TFiltroMatrizesSelecao filtro;
        filtro.ordem = QStringLiteral("M.Id1");
        mrSQLFirebird.RetornaMatrizesSelecao(seMaeDeLeite->Config.vdSQL, filtro);
        seMaeDeLeite->PesquisaCodigo(cdMatriz);
    }
    daMovimentacao->setEnabled(false);
    // Weaning closes the litter to changes. The whole panel is disabled, and then the warning
    // alone is enabled again so that it does not look greyed out.
    const bool desmamada = mrSQLFirebird.VerificaDesmameParto(q, cdPartoMaeDeLeite);
    q.Close();
    if (desmamada) {
        DesabilitaPainel();
        lbAvisoAlteracao->setEnabled(true);
        lbAvisoAlteracao->show();
        // nothing can be saved, but the window must still close by its button
        if (btCancelar) btCancelar->setEnabled(true);
    }
}

// Keeps HistoricoLactante in step with the sow in the field. Without a sow the history is emptied
// and the date opens again for a new record; with one, the history is loaded according to the
// mode.
void TfmrCadMovimentacaoMaeDeLeiteIAE::seMaeDeLeitevdAfterLookup() {
    TCursorEspera cursor;
    const bool vazio = seMaeDeLeite->text().trimmed().isEmpty();
    if (vazio) {
        daMovimentacao->setEnabled(Operacao() == QLatin1Char('I'));
        TmrMatrizLactanteController::LimpaHistorico(HistoricoLactante);
        // An empty cdMatriz is how the other methods recognise that no sow is chosen, so it is
        // cleared explicitly along with the history.
        HistoricoLactante.cdMatriz.clear();
        return;
    }
    const QString cdMatriz = seMaeDeLeite->RetornaCampo(QStringLiteral("cdMatriz")).AsString().trimmed();
    const QString id1 = seMaeDeLeite->RetornaCampo(QStringLiteral("Id1")).AsString().trimmed();
    TvdQuery historico(Ciclo.Conexao());
    if (Operacao() == QLatin1Char('I')) {
        TmrMatrizLactanteController::CarregaUltimaOperacao(HistoricoLactante, historico, Operacao(), cdMatriz, id1, QLatin1Char('L'),
                                                           HojePrograma());
        // she becomes a nurse sow on the day of her last operation
        if (HistoricoLactante.dtUltimaOperacao.isValid()) daMovimentacao->SetData(HistoricoLactante.dtUltimaOperacao);
        daMovimentacao->setEnabled(false);
    } else {
        // A stored record is itself part of the sow's history, so its own farrowing code is given
        // and the operations around it are loaded instead of simply the last one.
        TmrMatrizLactanteController::CarregaOperacoesVizinhas(HistoricoLactante, historico, Operacao(), cdMatriz, id1, QLatin1Char('L'),
                                                               cdPartoMaeDeLeite, cdPartoMaeDeLeite, HojePrograma());
    }
}

// Despite the donor in its name, this handles a failed lookup of the nurse sow.
void TfmrCadMovimentacaoMaeDeLeiteIAE::seMatrizDoadoravdOnLookupError(bool& mostraMensagem) {
    ExplicaMatrizNaoLactante(Ciclo.Conexao(), seMaeDeLeite->text().trimmed(), mostraMensagem);
}

// Leaves the query open on the limits row for the farrowing unit (phase 2), or empty if there is
// none. Callers read that row directly, so they must call this first and not reuse the query in
// between.
void TfmrCadMovimentacaoMaeDeLeiteIAE::leParametroIdade() {
    TvdQuery& q = *m_qyParamMovimento;
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT nmCampo, MinPermitido, MinAceitavel, MaxPermitido, MaxAceitavel FROM emrParamValidacao"),
                          QStringLiteral("WHERE nmTela = ") + TextoSQL(kTelaMovimento) + QStringLiteral(" AND nmCampo = ") +
                              TextoSQL(kIdadeMediaMovimento.nmCampo) + QStringLiteral(" AND cdFase = 2")};
    q.Open();
}

void TfmrCadMovimentacaoMaeDeLeiteIAE::daMovimentacaoExit() { ValidaDataMaeDeLeite(); }

void TfmrCadMovimentacaoMaeDeLeiteIAE::moDiasLeitaoExit() {
    if (!saindoParaCancelar()) ValidaIdadeLeitoes();
}

// Skipped when cancelling, when deleting and while the date is not valid. A future date is checked
// first, then the date against the sow's history if one is loaded, and last the age, which is
// measured back from this date.
void TfmrCadMovimentacaoMaeDeLeiteIAE::ValidaDataMaeDeLeite() {
    if (saindoParaCancelar() || Operacao() == QLatin1Char('E') || !daMovimentacao->GetData().isValid()) return;
    ValidaDataFutura(daMovimentacao);
    if (!HistoricoLactante.cdMatriz.isEmpty() && Ciclo.Conexao()) {
        leParametroIdade();
        ValidaDataOperacao(HistoricoLactante, daMovimentacao, stMatrizMaeLeite, *m_qyParamMovimento, true);
    }
    ValidaIdadeLeitoes();
}

void TfmrCadMovimentacaoMaeDeLeiteIAE::ValidaIdadeLeitoes() {
    // A hidden or blank age has nothing to compare, and without a connection the limits cannot be
    // read.
    if (moDiasLeitao->isHidden() || moDiasLeitao->text().trimmed().isEmpty() || !Ciclo.Conexao()) return;
    leParametroIdade();
    // no row for the farrowing unit: the farm set no limits on the age
    if (m_qyParamMovimento->IsEmpty()) return;
    ValidaLimitesEdicao(LimitesDoRegistro(*m_qyParamMovimento), moDiasLeitao, stDataMediaNasc, double(moDiasLeitao->GetValorInteiro()),
                        Traduz(QStringLiteral("idade")), Traduz(QStringLiteral("dias")), 0);
}

// Runs the base class's check of required fields first, then the maximum quantity, then date and
// age. A quantity equal to MaximoLeitoes is still accepted.
void TfmrCadMovimentacaoMaeDeLeiteIAE::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadFase::ValidaCamposObrigatorios();
    if (!seMaeDeLeite->text().trimmed().isEmpty() && qtAnimais->GetValorInteiro() > MaximoLeitoes) {
        ::MensagemErro(msg_eMaxMovLeitao, {QString::number(MaximoLeitoes), QStringLiteral("0")});
        qtAnimais->setFocus(Qt::OtherFocusReason);
        // The message is already on screen; the exception abandons the confirm here, before the
        // date and age checks.
        throw EAbortSilencioso();
    }
    ValidaDataMaeDeLeite();
}

void TfmrCadMovimentacaoMaeDeLeiteIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    const QDate data = daMovimentacao->GetData();
    // The reverse of the calculation in PreencheCampos: a movement on the 20th with an age of 5
    // days gives a mean birth date on the 15th.
    const QDate media = data.addDays(-moDiasLeitao->GetValorInteiro());
    // isHidden reports the field's own flag set by PreparaTela, so a farm that does not record the
    // room saves an empty one even if text remains in the field.
    const QString sala = seSala->isHidden() || seSala->text().trimmed().isEmpty()
                             ? QString()
                             : seSala->RetornaCampo(QStringLiteral("cdSala")).AsString().trimmed();
    const QString baia = edBaia->isHidden() ? QString() : edBaia->text().trimmed();
    // A new record takes the sow from the lookup row; an edited one takes her from the history
    // loaded for that farrowing.
    const QString cdMatriz = Operacao() == QLatin1Char('I') ? seMaeDeLeite->RetornaCampo(QStringLiteral("cdMatriz")).AsString().trimmed()
                                                            : HistoricoLactante.cdMatriz;
    if (Operacao() == QLatin1Char('I')) {
        const QString ciclos = seMaeDeLeite->RetornaCampo(QStringLiteral("nuCiclos")).AsString().trimmed();
        // Has to run before CompletaMatrizMaeDeLeite, which works on the farrowing identified by
        // cdPartoMaeDeLeite.
        mrSQLFirebird.GravaMatrizMaeDeLeite(qyGeral(), Codigo(), cdMatriz, ciclos, sala, baia, data, cdPartoMaeDeLeite);
    }
    if (lbAvisoAlteracao->isHidden())
        mrSQLFirebird.CompletaMatrizMaeDeLeite(qyGeral(), cdPartoMaeDeLeite, cdMatriz, int(qtAnimais->GetValorInteiro()), media, sala, baia);
}

// The sow is released first, then the base class deletes, and the cobertura goes last because the
// emrParto row refers to it. Its code was read in PreencheCampos, so it is still known once the
// record is gone.
void TfmrCadMovimentacaoMaeDeLeiteIAE::ExcluiDados() {
    const QString cdMatriz = HistoricoLactante.cdMatriz;
    if (!cdMatriz.isEmpty()) mrSQLFirebird.LiberaMatrizMaeDeLeite(qyGeral(), cdMatriz);
    TfmrFormConfirmarCancelarCadFase::ExcluiDados();
    mrSQLFirebird.ExcluiCoberturaMaeDeLeite(qyGeral(), m_cdCobertura);
}

void TfmrCadMovimentacaoMaeDeLeiteIAE::LimpaCampos() {
    // The lookup handler disables the date after a sow is chosen, so it must be enabled again for
    // the next entry.
    daMovimentacao->setEnabled(true);
    AplicaMarcaAlerta(stMatrizMaeLeite, {});
    seMaeDeLeite->Clear();
    TmrMatrizLactanteController::LimpaHistorico(HistoricoLactante);
    HistoricoLactante.cdMatriz.clear();
    daMovimentacao->clear();
    qtAnimais->Clear();
    moDiasLeitao->Clear();
    cdPartoMaeDeLeite.clear();
    // Entry starts again at the sow, since the date follows from her history.
    seMaeDeLeite->setFocus(Qt::OtherFocusReason);
}
