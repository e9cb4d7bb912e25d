/*
 * Asks for one sow and the sections of her card, then prints the card. The constructor builds the
 * controls, ticks the boxes from the stored options and prepares the sow lookup; the first show
 * widens that lookup if asked and chooses a preselected sow. Printing opens a main query and four
 * auxiliary ones, fills the context that the callbacks in m_eventos read, and hands over the data
 * sets under fixed names. Closing writes the boxes back to the ini section, so the next dialog
 * opens with the same choices.
 */
#include "reports/filters/TfmrFiltroRelFichaMatriz.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Ini.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLFichaMatriz.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/ModelosRelManejo.h"
#include "reports/centre/PrevisaoVacinaFicha.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormBase2002.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>

namespace {
const QString kIni = QStringLiteral("Sistema");
const QString kSecao = QStringLiteral("TelaFiltroFichaMatriz");
const QString kTitulo = QStringLiteral("Ficha da Matriz");
const QString kModelo = QStringLiteral("mrFichaMatrizUnico.rtm");

QString sn(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

// An optional section not chosen: an open data set without rows.
void vazio(TvdQuery& q) {
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = -1")};
    q.Open();
}
}  // namespace

TOpcoesFichaMatriz LeOpcoesFichaMatriz() {
    TOpcoesFichaMatriz o;
    try {
        // With no section the struct's own defaults apply, which tick only espacoManejo. Once the
        // section exists they no longer count, because the lines below assign every field from its
        // key; a section without EspacoManejo leaves that box unticked.
        if (LeSecaoINI(kIni, kSecao).isEmpty()) return o;
        auto valor = [](const char* chave) { return LeValorINI(kIni, kSecao, QString::fromLatin1(chave)).trimmed(); };
        o.doisUltimosPartos = valor("2UltimosPartos") == QLatin1String("S");
        o.historicoVacinacao = valor("HistoricoVacinacao") == QLatin1String("S");
        o.previsaoVacinacao = valor("PrevisaoVacinacao") == QLatin1String("S");
        o.espacoLeitoes = valor("EspacoLeitoes") == QLatin1String("S");
        o.espacoManejo = valor("EspacoManejo") == QLatin1String("S");
        // The one key where blank differs from "N": blank gives true, "N" gives false. The other
        // keys are false unless they hold exactly "S".
        const QString morte = valor("MorteMaternidade");
        o.morteMaternidade = morte.isEmpty() || morte == QLatin1String("S");
        o.infoAdicional = valor("InfoAdicional") == QLatin1String("S");
    } catch (const std::exception&) {
        // an unreadable file leaves what was read so far
    }
    return o;
}

void GravaOpcoesFichaMatriz(const TOpcoesFichaMatriz& o) {
    // An unticked box is written as "N", not left blank: LeOpcoesFichaMatriz would read a blank
    // MorteMaternidade back as ticked.
    const std::pair<const char*, bool> chaves[] = {
        {"2UltimosPartos", o.doisUltimosPartos}, {"HistoricoVacinacao", o.historicoVacinacao},
        {"PrevisaoVacinacao", o.previsaoVacinacao}, {"EspacoLeitoes", o.espacoLeitoes},
        {"EspacoManejo", o.espacoManejo},         {"MorteMaternidade", o.morteMaternidade},
        {"InfoAdicional", o.infoAdicional}};
    for (const auto& [chave, valor] : chaves) GravaValorINI(kIni, kSecao, QString::fromLatin1(chave), sn(valor));
}

TfmrFiltroRelFichaMatriz::TfmrFiltroRelFichaMatriz(QWidget* dono, TvdConnection* conexao) : TfmrFiltroRelBasicos(dono, conexao) {
    setObjectName(QStringLiteral("fmrFiltroRelFichaMatriz"));
    setWindowTitle(kTitulo);
    stOperacaoTela->setText(Traduz(kTitulo));
    resize(420, 356);
    QWidget* painel = vdPanel1 ? vdPanel1 : this;
    rgOrdenarPor->hide();
    gbMatriz = new TGroupBox(QStringLiteral(" Selecione a matriz "), painel);
    gbMatriz->setObjectName(QStringLiteral("gbMatriz"));
    gbMatriz->setGeometry(12, 40, 396, 56);
    stMatriz = new TvdLabel(QStringLiteral("&Matriz"), gbMatriz);
    stMatriz->setObjectName(QStringLiteral("stMatriz"));
    stMatriz->setToolTip(Traduz(QStringLiteral("Este campo é obrigatório")));
    stMatriz->setGeometry(14, 24, 50, 21);
    seMatriz = CriaControle<TvdSearch>(gbMatriz, "seMatriz", 200);
    seMatriz->move(70, 24);
    stMatriz->setBuddy(seMatriz);
    gbOpcoes = new TGroupBox(QStringLiteral(" &Selecione as opções para a composição da ficha "), painel);
    gbOpcoes->setObjectName(QStringLiteral("gbOpcoes"));
    gbOpcoes->setGeometry(12, 102, 396, 192);
    // Seven boxes at a step of 24 run from 22 to 166; the last one ends at 186, inside the group
    // box's height of 192. Another option needs a taller box and lower buttons.
    int y = 22;
    auto caixa = [&](const char* nome, const QString& texto) {
        auto* c = new TvdCheckBox(texto, gbOpcoes);
        c->setObjectName(QString::fromLatin1(nome));
        c->setGeometry(14, y, 372, 20);
        y += 24;
        return c;
    };
    cbFichaMatriz2UltPartos = caixa("cbFichaMatriz2UltPartos", QStringLiteral("Mostrar apenas os 2 últimos partos da matriz"));
    cbFichaMatrizVacinacao = caixa("cbFichaMatrizVacinacao", QStringLiteral("Mostrar histórico de vacinação da matriz"));
    cbFichaMatrizVacinacaoPrev = caixa("cbFichaMatrizVacinacaoPrev", QStringLiteral("Mostrar previsão de vacinação da matriz"));
    cbFichaMatrizEspacoLeitoes =
        caixa("cbFichaMatrizEspacoLeitoes", QStringLiteral("Espaço para registro dos leitões nascidos (só para gestantes)"));
    cbFichaMatrizManejo = caixa("cbFichaMatrizManejo", QStringLiteral("Espaço para registro do próximo manejo da matriz"));
    cbFichaMatrizMorteMaternidade = caixa("cbFichaMatrizMorteMaternidade", QStringLiteral("Mostrar as causas de mortes na maternidade"));
    ckFichaMatrizInfoAdicional = caixa("ckFichaMatrizInfoAdicional", QStringLiteral("Mostrar informações adicionais"));
    // the longest option decides the width, so no text is cut in any font
    int largura = 372;
    for (auto* c : gbOpcoes->findChildren<TvdCheckBox*>()) largura = qMax(largura, c->sizeHint().width());
    for (auto* c : gbOpcoes->findChildren<TvdCheckBox*>()) c->resize(largura, c->height());
    // The surplus over the designed 372 widens both group boxes and the form alike. If the longest
    // text needs 400, extra is 28: the group boxes grow from 396 to 424 and the form from 420 to
    // 448.
    const int extra = largura - 372;
    gbMatriz->resize(gbMatriz->width() + extra, gbMatriz->height());
    gbOpcoes->resize(gbOpcoes->width() + extra, gbOpcoes->height());
    resize(width() + extra, height());
    for (TvdBitBtn* b : {btVisualizar, btImprimir, btCancelar}) b->move(b->x() + 40 + extra, 310);

    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrMatriz");
    ConfiguraPesquisaMatriz(p, Traduz(QStringLiteral("Matrizes")), QStringLiteral("M."), true,
                            {QStringLiteral("nuCiclos;") + Traduz(QStringLiteral("Ciclo")) + QStringLiteral(";40"),
                             QStringLiteral("EstadoReprodutivo;") + Traduz(QStringLiteral("Estado Reprodutivo")) + QStringLiteral(";120")});
    p.vdPrimaryKeyName = QStringLiteral("cdMatriz");
    AplicaPresetPesquisa(seMatriz, p);
    seMatriz->SetvdConnection(&Base().Conexao());
    // An opener can set TodasSituacoes only after construction, so the list starts with the sows
    // in the herd and FormShow replaces it when needed.
    SelecaoMatrizes(seMatriz->Config.vdSQL, false);
    MostraOpcoes(LeOpcoesFichaMatriz());

    m_eventos = std::make_shared<TEventosRelManejo>();
    // m_eventos is shared with the report, so the context that ExecutaRelatorio fills is the same
    // object these callbacks read. The lambda uses this and must not be called after the dialog is
    // gone.
    Base().LigaEventos = [this](TRelatorio& r) {
        TEventosRelManejo::Registra(m_eventos, r);
        // every card starts with the standard header
        ConfiguraQuebraFichaMatriz(r.Modelo(), true);
    };
}

TfmrFiltroRelFichaMatriz::~TfmrFiltroRelFichaMatriz() = default;

void TfmrFiltroRelFichaMatriz::SelecaoMatrizes(QStringList& sql, bool todas) {
    TmrCustomSQL::TFiltroMatrizesSelecao filtro;
    if (!todas) filtro.situacoes = QStringLiteral("'A','D'");
    filtro.ordem = QStringLiteral("M.ID1");
    filtro.marras = true;  // a gilt has her card too
    sql.clear();
    mrSQLFirebird.RetornaMatrizesSelecao(sql, filtro);
}

// Opcoes and MostraOpcoes mirror each other field by field. A new option needs a line in both, and
// in the ini reader and writer, or it is lost between dialogs.
TOpcoesFichaMatriz TfmrFiltroRelFichaMatriz::Opcoes() const {
    TOpcoesFichaMatriz o;
    o.doisUltimosPartos = cbFichaMatriz2UltPartos->Checked();
    o.historicoVacinacao = cbFichaMatrizVacinacao->Checked();
    o.previsaoVacinacao = cbFichaMatrizVacinacaoPrev->Checked();
    o.espacoLeitoes = cbFichaMatrizEspacoLeitoes->Checked();
    o.espacoManejo = cbFichaMatrizManejo->Checked();
    o.morteMaternidade = cbFichaMatrizMorteMaternidade->Checked();
    o.infoAdicional = ckFichaMatrizInfoAdicional->Checked();
    return o;
}

void TfmrFiltroRelFichaMatriz::MostraOpcoes(const TOpcoesFichaMatriz& o) {
    cbFichaMatriz2UltPartos->SetChecked(o.doisUltimosPartos);
    cbFichaMatrizVacinacao->SetChecked(o.historicoVacinacao);
    cbFichaMatrizVacinacaoPrev->SetChecked(o.previsaoVacinacao);
    cbFichaMatrizEspacoLeitoes->SetChecked(o.espacoLeitoes);
    cbFichaMatrizManejo->SetChecked(o.espacoManejo);
    cbFichaMatrizMorteMaternidade->SetChecked(o.morteMaternidade);
    ckFichaMatrizInfoAdicional->SetChecked(o.infoAdicional);
}

void TfmrFiltroRelFichaMatriz::showEvent(QShowEvent* e) {
    TfmrFiltroRelBasicos::showEvent(e);
    if (!m_mostrado) FormShow();
}

void TfmrFiltroRelFichaMatriz::FormShow() {
    // The flag is set before the work, so a second show, or an opener that calls FormShow itself,
    // does not select again and overwrite the sow chosen since.
    if (m_mostrado) return;
    m_mostrado = true;
    if (TodasSituacoes) SelecaoMatrizes(seMatriz->Config.vdSQL, true);
    // Empty, non-numeric, zero and negative codes are skipped here. The list is widened first, so
    // that a preselected sow outside situations 'A' and 'D' can be found when TodasSituacoes is
    // set.
    if (MatrizPreSelecionada.trimmed().toLongLong() > 0) {
        try {
            seMatriz->PesquisaCodigo(MatrizPreSelecionada.trimmed());
        } catch (const std::exception&) {
            // a sow the list does not offer is simply not chosen
        }
    }
}

void TfmrFiltroRelFichaMatriz::FormCloseQuery() { GravaOpcoesFichaMatriz(Opcoes()); }

void TfmrFiltroRelFichaMatriz::closeEvent(QCloseEvent* e) {
    // The options are saved before the base handles the event, so they are kept even if it then
    // refuses to close, and no print is needed for them to be stored.
    FormCloseQuery();
    TfmrFiltroRelBasicos::closeEvent(e);
}

void TfmrFiltroRelFichaMatriz::ExecutaRelatorio() {
    TvdConnection& c = Base().Conexao();
    // A QPointer, because avanca lets the event loop run and the window could be destroyed
    // meanwhile; later uses test it first. TFecha closes it on each way out, including by
    // exception.
    QPointer<TfvdFormPercentual2002> progresso = new TfvdFormPercentual2002(this);
    progresso->setWindowTitle(Traduz(kTitulo));
    progresso->stTitulo->setText(progresso->windowTitle());
    progresso->SetMaximo(8);
    progresso->SetPosicao(0);
    progresso->show();
    struct TFecha {
        QPointer<TfvdFormPercentual2002>& p;
        ~TFecha() {
            if (p) {
                p->close();
                p->deleteLater();
            }
        }
    } fecha{progresso};
    int passo = 0;
    // A complete print calls this eight times, once per numbered step, to match SetMaximo(8).
    auto avanca = [&] {
        QCoreApplication::processEvents();
        if (progresso) progresso->Incrementa(passo);
    };

    // 1
    const QString matriz = CodigoEscolhido(seMatriz, "cdMatriz");
    // Without a sow the focus returns to the lookup, the message names the field by its label, and
    // the exception ends the run before a query is opened.
    if (matriz.isEmpty()) {
        seMatriz->setFocus(Qt::OtherFocusReason);
        ::MensagemErro(TfvdFormBase2002::MsgCampoObrigatorio, {TraduzSemAtalho(stMatriz->text())});
        throw EAbortSilencioso();
    }
    avanca();
    const TOpcoesFichaMatriz o = Opcoes();
    TCursorEspera espera;
    TvdQuery qyGeral(&c), qyAux(&c), qyAux2(&c), qyAux3(&c), qyAux4(&c);
    // 2
    TmrSQLFichaMatriz::GeraFichaMatriz(qyGeral, matriz, false, o.doisUltimosPartos);
    avanca();
    // 3: the attempt numbering starts afresh with each print
    m_eventos->ZeraTentativas();
    avanca();
    // 4: the farm's row carries the blank spaces of the next operation (printed once)
    qyAux2.Close();
    qyAux2.SQL() = QStringList{QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = ") +
                               TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa())};
    qyAux2.Open();
    avanca();
    // 5
    if (o.historicoVacinacao) TmrSQLFichaMatriz::AbreVacinacoesMatriz(qyAux, matriz);
    else vazio(qyAux);
    avanca();
    // 6
    if (o.morteMaternidade) TmrSQLFichaMatriz::RetornaMortesLeitoesMatriz(qyAux3, matriz, o.doisUltimosPartos);
    else vazio(qyAux3);
    avanca();
    // 7
    if (o.infoAdicional) mrSQLFirebird.RetornaInformacoesAdicionais(qyAux4, 1, QDate(), QDate(), matriz, QString(), QString());
    else vazio(qyAux4);
    avanca();
    // 8: what the callbacks read
    TContextoRelManejo& x = m_eventos->contexto;
    // The context is wiped first so nothing from an earlier print remains. Each section's flag
    // below has to agree with whether its query above was really opened or replaced by vazio.
    x = TContextoRelManejo{};
    x.item = 5;
    x.tituloItem = kTitulo;
    x.esquemaCor = static_cast<int>(Base().Config.esquemaCor);
    x.destino = Base().Destino;
    x.traducao = vdAplicacao.GetMultiLanguage();
    x.filtros.fichaEspacoLeitoes = o.espacoLeitoes;
    x.filtros.fichaEspacoManejo = o.espacoManejo;
    x.filtros.fichaHistoricoVacinacao = o.historicoVacinacao;
    x.filtros.fichaPrevisaoVacinacao = o.previsaoVacinacao;
    x.filtros.fichaMorteMaternidade = o.morteMaternidade;
    x.filtros.fichaInfoAdicional = o.infoAdicional;
    x.filtros.fichaDoisUltimosPartos = o.doisUltimosPartos;
    x.filtros.cdMatriz = matriz;
    x.filtros.listas.espacoManejo = o.espacoManejo;
    x.filtros.listas.historicoVacinacao = o.historicoVacinacao;
    x.filtros.listas.morteMaternidade = o.morteMaternidade;
    x.filtros.listas.infoAdicionalMatriz = o.infoAdicional;
    // The vaccination forecast is computed from the card's own rows, so they must be ready first.
    // The option is passed on as a flag, and ppPrevisaoVacina is defined either way.
    const std::shared_ptr<const IConjuntoDados> linhas = ConjuntoDaConsulta(qyGeral);
    const auto previsoes = PrevisoesVacinaFichas(c, *linhas, o.previsaoVacinacao);
    // ppAux holds the vaccinations, ppAux2 the farm's row, ppAux3 the piglet deaths and ppAux4 the
    // additional information. The names are defined for the template even when a section was not
    // chosen.
    const std::pair<const char*, TvdQuery*> conjuntos[] = {{"ppAux", &qyAux}, {"ppAux2", &qyAux2}, {"ppAux3", &qyAux3}, {"ppAux4", &qyAux4}};
    std::vector<std::pair<QString, std::shared_ptr<const IConjuntoDados>>> dados;
    for (const auto& [nome, q] : conjuntos) dados.emplace_back(QString::fromLatin1(nome), ConjuntoDaConsulta(*q));
    avanca();
    if (progresso) progresso->hide();
    repaint();
    Base().ImprimeDataSet(linhas, kModelo, [&](TRelatorio& r) {
        for (const auto& [nome, d] : dados) r.DefineDados(nome, d);
        r.DefineDados(QStringLiteral("ppPrevisaoVacina"), previsoes);
    });
}
