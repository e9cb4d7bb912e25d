/*
 * Builds the export window and runs the export of the farms returned by
 * GranjasParticipantesRanking. btConfirmarClick drives the run in two passes, first
 * verificaInconsistencias and then exporta. Both passes switch the application's current farm as
 * they go, so btConfirmarClick saves that farm beforehand and puts it back after each pass.
 * m_contador is shared by both passes as the position of one progress window. FormCreate sets
 * m_pastaTrabalho, which EscolhePasta, PastaDestino and exporta rely on. Cancelling travels as
 * EAbortSilencioso, thrown from inside the exporter's progress callback and caught in
 * btConfirmarClick.
 */
#include "central/TfmrFormExportaVandorel.h"

#include "central/ExportacaoAutomaticaSync.h"
#include "central/ExportacaoVandorel.h"
#include "central/ExportadorSync.h"
#include "central/rkgMensagem.h"
#include "core/app/ComunicacaoParlavo.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/herd/GranjaAtual.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Plataforma.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLChecagensGranja.h"
#include "ui/controls/ArvorePastas.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/TfvdFormPercentual2002.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTreeView>
#include <memory>

MIREL_REGISTRA_FORM(TfmrFormExportaVandorel);

namespace {
// The function-local static is created at the first call, so it can be set at any moment of
// start-up. It is one value for the whole process, shared by all windows of this class.
std::function<bool()>& conectadoInternet() {
    static std::function<bool()> f;
    return f;
}
// An empty function means no override, and the platform is asked afresh at each call.
bool conectado() { return conectadoInternet() ? conectadoInternet()() : Plataforma::ConectadoInternet(); }

QLabel* rotulo(QWidget* pai, const QString& texto, int x, int y, int largura, bool negrito = false) {
    auto* s = new QLabel(texto, pai);
    s->setGeometry(x, y, largura, 18);
    if (negrito) {
        QFont f = s->font();
        f.setBold(true);
        s->setFont(f);
    }
    return s;
}
QRadioButton* opcao(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura) {
    auto* r = new QRadioButton(texto, pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->setGeometry(x, y, largura, 20);
    return r;
}

// The last day of the month before `hoje`.
QDate fimMesAnterior(const QDate& hoje) { return QDate(hoje.year(), hoje.month(), 1).addDays(-1); }
}  // namespace

// Passing an empty function brings back the platform's own answer.
void TfmrFormExportaVandorel::DefineConectadoInternet(std::function<bool()> f) { conectadoInternet() = std::move(f); }

TfmrFormExportaVandorel::TfmrFormExportaVandorel(QWidget* dono) : TfvdFormConfirmarCancelarBase2002(dono) {
    setObjectName(QStringLiteral("fmrFormExportaVandorel"));
    setWindowTitle(Traduz(QStringLiteral("Exportação de Dados")) + QStringLiteral(" - VANDOREL"));
    if (stOperacaoTela) stOperacaoTela->setText(windowTitle());
    resize(560, 640);
    QWidget* p = vdPanel1 ? static_cast<QWidget*>(vdPanel1) : this;
    // The rest of the layout hangs on y0, just below the top strip: y2 is y0 + 142 and y3 is y0 +
    // 240, so moving y0 moves all three sections together.
    const int y0 = AlturaFaixa + 10;

    vdLabel1 = rotulo(p, QStringLiteral("Versão Beta"), 460, y0, 90);
    vdLabel1->setObjectName(QStringLiteral("vdLabel1"));
    vdLabel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rotulo(p, QStringLiteral("1)"), 12, y0, 20, true);
    rotulo(p, QStringLiteral("Selecione a(s) granjas que deseja exportar"), 34, y0, 400);
    vdDBGrid1 = new QTableWidget(0, 2, p);
    vdDBGrid1->setObjectName(QStringLiteral("vdDBGrid1"));
    vdDBGrid1->setHorizontalHeaderLabels({QStringLiteral("Granja"), QStringLiteral("Exportar?")});
    vdDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vdDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    vdDBGrid1->verticalHeader()->hide();
    vdDBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    vdDBGrid1->setGeometry(34, y0 + 22, 510, 110);

    // The grid ends at y0 + 22 + 110 = y0 + 132, which leaves 10 pixels before section 2. A taller
    // grid needs this offset raised too.
    const int y2 = y0 + 142;
    rotulo(p, QStringLiteral("2)"), 12, y2, 20, true);
    rotulo(p, QStringLiteral("Configure a sua exportação"), 34, y2, 400);
    rbTodos = opcao(p, "rbTodos", QStringLiteral("Desejo exportar TODOS os dados"), 34, y2 + 22, 500);
    rbAteData = opcao(p, "rbAteData", QStringLiteral("Desejo exportar os dados dos últimos meses"), 34, y2 + 44, 500);
    rbSincronizar = opcao(p, "rbSincronizar", QStringLiteral("Desejo sincronizar com a Vandorel"), 34, y2 + 66, 500);
    rbSincronizar->setChecked(true);

    const int y3 = y2 + 98;
    rotulo(p, QStringLiteral("3)"), 12, y3, 20, true);
    rotulo(p, QStringLiteral("Selecione o local onde deseja salvar sua exportação"), 34, y3, 500);
    // the two destinations are a group of their own, apart from the modes
    auto* destinos = new QWidget(p);
    // Radio buttons with the same parent exclude each other, so placed directly on the panel a
    // click on a destination would clear the chosen mode. Coordinates inside this widget start
    // again at 0.
    destinos->setGeometry(34, y3 + 22, 510, 44);
    rbInternet = opcao(destinos, "rbInternet", QStringLiteral("Vou exportar os dados através da minha internet"), 0, 0, 500);
    rbPasta = opcao(destinos, "rbPasta", QStringLiteral("Vou exportar os dados para uma pasta do meu computador"), 0, 22, 500);
    for (QRadioButton* r : {rbInternet, rbPasta})
        connect(r, &QRadioButton::clicked, this, [this] {
            // A click on either option sets both texts to black. The clicked signal comes from the
            // user's action and not from setChecked, so the changes made in code do not pass here.
            for (QRadioButton* b : {rbInternet, rbPasta}) {
                QPalette pal = b->palette();
                pal.setColor(QPalette::WindowText, Qt::black);
                b->setPalette(pal);
            }
        });
    trDiretorios = new QTreeView(p);
    trDiretorios->setObjectName(QStringLiteral("trDiretorios"));
    trDiretorios->setGeometry(54, y3 + 70, 490, 170);
    // This has to come before the connection below: a view gets a new selection model together
    // with its model, and a connection made earlier would not see the changes of folder.
    m_pastas = MontaArvorePastas(trDiretorios);
    connect(trDiretorios->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) { EscolhePasta(m_pastas->filePath(atual)); });
    // Pressing the folder that is already current changes nothing in the selection, so
    // currentChanged stays silent; this handler still moves the choice to rbPasta.
    connect(trDiretorios, &QTreeView::pressed, this, [this] { rbPasta->setChecked(true); });
    edDiretorio = new QLineEdit(p);
    edDiretorio->setObjectName(QStringLiteral("edDiretorio"));
    edDiretorio->setReadOnly(true);
    edDiretorio->setGeometry(54, y3 + 246, 490, 22);

    lbExportacao = rotulo(p, QString(), 12, y3 + 280, 532);
    lbExportacao->setObjectName(QStringLiteral("lbExportacao"));
    QFont f = lbExportacao->font();
    f.setBold(true);
    lbExportacao->setFont(f);

    btCancelar->setText(QStringLiteral("F&echar"));
    stCancelar->setText(QStringLiteral("F&echar"));
}

// Prefers the data module's connection and falls back to the application's. With neither it
// throws, so callers can use the reference without a check.
TvdConnection& TfmrFormExportaVandorel::conexao() const {
    if (vdDataModule) return vdDataModule->ADOConnection();
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) return *c;
    throw EvdErro(QStringLiteral("Sem conexão com o banco de dados."));
}

void TfmrFormExportaVandorel::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    // cleanPath gives forward slashes and removes redundant parts, so the paths built from this
    // folder share one form.
    m_pastaTrabalho = QDir::cleanPath(PastaTrabalhoExportacao());
    rbSincronizar->setVisible(conectado());
}

void TfmrFormExportaVandorel::FormShow() {
    QPalette pal = edDiretorio->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    edDiretorio->setPalette(pal);
    abreGranjas();
    // Connectivity is asked again at show time, as it may differ from the answer in FormCreate.
    // Online, the internet option is preselected. Offline, it is disabled and no destination is
    // checked here; if neither is checked, exporta takes its folder branch with the working folder
    // as target.
    const bool online = conectado();
    rbInternet->setEnabled(online);
    if (online) rbInternet->setChecked(true);
}

void TfmrFormExportaVandorel::abreGranjas() {
    // Emptying the grid first keeps a second show from listing the farms twice.
    vdDBGrid1->setRowCount(0);
    QSqlQuery q = conexao().Executa(QStringLiteral(
        "SELECT DISTINCT cdEmpresa, nmEmpresa, flParticipaRanking FROM emrEmpresa WHERE cdEmpresa > 0 ORDER BY cdEmpresa"));
    while (q.next()) {
        const int linha = vdDBGrid1->rowCount();
        vdDBGrid1->insertRow(linha);
        vdDBGrid1->setItem(linha, 0, new QTableWidgetItem(q.value(1).toString().trimmed()));
        // The flag is shown as stored, and a null gives an empty cell. The grid is for display:
        // the export takes its farms from GranjasParticipantesRanking and does not read these
        // cells.
        vdDBGrid1->setItem(linha, 1, new QTableWidgetItem(q.value(2).toString().trimmed()));
    }
}

// Runs for each change of the current folder, by mouse or keyboard, and so also selects rbPasta.
// The member keeps the path in Qt's form while the field shows the native one, for example
// C:/Dados kept and C:\Dados shown on Windows.
void TfmrFormExportaVandorel::EscolhePasta(const QString& pasta) {
    rbPasta->setChecked(true);
    QPalette pal = edDiretorio->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    edDiretorio->setPalette(pal);
    m_pastaEscolhida = PastaDestinoExportacao(pasta, m_pastaTrabalho);
    edDiretorio->setText(QDir::toNativeSeparators(m_pastaEscolhida));
}

QString TfmrFormExportaVandorel::PastaDestino() const {
    // m_pastaEscolhida already came out of PastaDestinoExportacao, and it is empty when rbPasta is
    // checked with no folder picked. The function therefore has to cope both with its own result
    // and with an empty path.
    if (rbPasta->isChecked()) return PastaDestinoExportacao(m_pastaEscolhida, m_pastaTrabalho);
    return m_pastaTrabalho;
}

void TfmrFormExportaVandorel::btCancelarClick() {
    TfvdFormConfirmarCancelarBase2002::btCancelarClick();
    close();
}

// Looks for farms with inconsistent data up to the end of last month and asks once for all of
// them. A refusal leaves its text in m_mensagemAbortada; having no farm shows a message and leaves
// that text empty. The current farm stays on the last one checked, and the caller restores it.
bool TfmrFormExportaVandorel::verificaInconsistencias(TfvdFormPercentual2002& progresso) {
    progresso.stTitulo->setText(Traduz(QStringLiteral("AGUARDE")));
    const QList<TGranjaExportacao> granjas = GranjasParticipantesRanking(conexao());
    if (granjas.isEmpty()) {
        MensagemAtencao(Traduz(QStringLiteral("É necessário selecionar ao menos uma granja.")));
        return false;
    }
    // The running month is left out: on 15 March 2024 the limit is 29 February 2024, and on any
    // day of January it is 31 December of the year before.
    const QDate ate = fimMesAnterior(QDate::currentDate());
    QStringList inconsistentes;
    for (const TGranjaExportacao& g : granjas) {
        progresso.Incrementa(m_contador);
        // The check below is passed no farm code, so the current farm must be set before it runs.
        DefineEmpresaAtual(g.cdEmpresa, g.nmEmpresa);
        TvdQuery checagens(&conexao());
        TmrSQLChecagensGranja::RetornaChecagensGranja(nullptr, checagens, ate, true, true);
        // One returned row is enough to mark the farm, and its name is added once however many
        // rows there are.
        if (!checagens.IsEmpty()) inconsistentes << g.nmEmpresa;
    }
    if (inconsistentes.isEmpty()) return true;
    const TPerguntaInconsistencia pergunta = PerguntaInconsistencia(inconsistentes);
    // Only mrNo stops the run; any other result exports all the farms, the inconsistent ones
    // included.
    if (urkgMensagem::MensagemInconsistencia(pergunta.texto, pergunta.valores) == TfrkgMensagem::mrNo) {
        m_mensagemAbortada = Traduz(QStringLiteral("A exportação não foi gerada por apresentar inconsistências nos dados"));
        return false;
    }
    return true;
}

// Exports farm by farm with one exporter object, then sends or moves the files of each farm before
// going to the next. An exception ends the loop at once, and what was delivered for earlier farms
// stays delivered.
void TfmrFormExportaVandorel::exporta(TfvdFormPercentual2002& progresso) {
    TvdConnection& c = conexao();
    // Read once before the loop, because processEvents lets clicks in the tree through and the
    // folder could otherwise change between farms.
    const QString pastaDestino = PastaDestino();
    lbExportacao->setText(Traduz(QStringLiteral("Iniciando Exportação...")));
    // Paints at once, since the event loop gets no turn until later in the run.
    lbExportacao->repaint();
    TExportadorSync exportador;
    {
        // The inner block ends this query before the export starts on the same connection.
        TvdQuery q(&c);
        m_release = mrSQLFirebird.RetornaNumeroRelease(q);
    }
    const Parlavo::TInstalacao instalacao = Parlavo::InstalacaoDoBanco(&c);
    const int sistema = vdAplicacao.GetSistema().toInt();
    const QDate hoje = QDate::currentDate();
    for (const TGranjaExportacao& g : GranjasParticipantesRanking(c)) {
        DefineEmpresaAtual(g.cdEmpresa, g.nmEmpresa);
        progresso.stTitulo->setText(Traduz(QStringLiteral("Exportando")) + QStringLiteral(": ") + g.nmEmpresa);
        progresso.Incrementa(m_contador);
        const QString tipo = rbTodos->isChecked() ? QStringLiteral("T") : rbAteData->isChecked() ? QStringLiteral("M") : QStringLiteral("D");
        // The exporter is reused, so the farm and the type must be set first. The folder, the file
        // names and the start date follow in that order, each belonging to the farm just prepared.
        PreparaExportadorSync(exportador, g, tipo, instalacao.serie, m_release, sistema);
        progresso.Incrementa(m_contador);
        exportador.SetPasta(m_pastaTrabalho);
        exportador.GeraNomesArquivos();
        const QDate inicio = exportador.CalculaDataInicial(hoje);
        const bool exportou = exportador.Exporta(
            c, instalacao.serie,
            [&progresso, this](int, int) {
                // The two numbers from the exporter are ignored: each call is one step of the bar
                // and one chance to notice Cancelar. The throw unwinds through Exporta, so the
                // interrupted farm is neither recorded nor delivered.
                progresso.Incrementa(m_contador);
                if (!progresso.Continua()) throw EAbortSilencioso();
            },
            inicio, g.cdEmpresa);
        if (exportou) RegistraExportacaoRanking(c, g.cdEmpresa, exportador.TipoExportacao(), hoje);
        // Delivery depends on the records file being there and not on exportou. The records are
        // compressed first, while the XML goes as it is.
        if (QFileInfo::exists(exportador.CaminhoArquivoRegistros())) {
            const QString arquivo = CompactaArquivoRegistros(m_pastaTrabalho, exportador.NomeArquivoRegistros());
            const QString xml = exportador.CaminhoArquivoXML();
            if (rbInternet->isChecked()) {
                // The XML is sent before the compressed records, and each is skipped when its file
                // does not exist.
                if (QFileInfo::exists(xml))
                    Parlavo::EnviaSincronizacao(&c, g.cdEmpresa, instalacao, xml, QFileInfo(xml).fileName(), true);
                if (QFileInfo::exists(arquivo))
                    Parlavo::EnviaExportacao(&c, g.cdEmpresa, instalacao, arquivo, QFileInfo(arquivo).fileName(), true);
            } else {
                MoveArquivoParaPasta(arquivo, pastaDestino);
                MoveArquivoParaPasta(xml, pastaDestino);
            }
        }
        update();
        // Lets pending paints and clicks through between farms, as the loop runs in the window's
        // own thread.
        QCoreApplication::processEvents();
    }
    lbExportacao->setText(Traduz(QStringLiteral("Exportação finalizada com sucesso")));
}

void TfmrFormExportaVandorel::btConfirmarClick() {
    setResult(mrOk);
    // Clears the refusal of an earlier run, so MensagemAbortada speaks of this one.
    m_mensagemAbortada.clear();
    std::unique_ptr<TfvdFormPercentual2002> progresso(TfvdFormPercentual2002::CreateNoTopo());
    const int granjas = int(GranjasParticipantesRanking(conexao()).size());
    progresso->stTitulo->setText(Traduz(QStringLiteral("Exportando dados. Aguarde..."), QStringLiteral("uvdConst_msg_cExportandoDados")));
    // Each farm has 38 steps: one in the check, two in exporta and the other 35 for the exporter's
    // callback. Three farms give 3 * 38 + 1 = 115.
    progresso->SetMaximo(granjas * 38 + 1);
    progresso->SetPosicao(0);
    progresso->show();
    m_contador = 1;
    // Must be read before the checks, which already change the current farm.
    const QString cdAtual = vdAplicacao.GetEmpresa();
    const QString nmAtual = vdAplicacao.GetNomeEmpresa();
    bool segue = false;
    QString erro;
    try {
        segue = verificaInconsistencias(*progresso);
    } catch (const EAbortSilencioso&) {
    } catch (const std::exception& e) {
        erro = MensagemDaExcecao(e);
    }
    // Restored before any message or return, so no way out of the check pass leaves another farm
    // current.
    DefineEmpresaAtual(cdAtual, nmAtual);
    if (!erro.isEmpty()) {
        // The progress window goes first, so that it does not stand over the message.
        progresso.reset();
        MensagemErro(erro);
        return;
    }
    // A silent abort during the checks also arrives here, with segue still false and no error
    // text.
    if (!segue) {
        progresso.reset();
        // declined or nothing to export: the window closes with its OK
        done(mrOk);
        return;
    }
    // The export processes events while it runs; with the button enabled, a second click could
    // start another run inside this one.
    btConfirmar->setEnabled(false);
    // Withdraws the mrOk set at the top, since after an export this method leaves the window open.
    setResult(mrNone);
    bool falhou = false;
    try {
        // Lives inside the try, so its destructor runs before the messages below, also when an
        // exception leaves the block.
        TCursorEspera cursor;
        exporta(*progresso);
    } catch (const EAbortSilencioso&) {
        // the user's Cancelar: like an error, without its message
        falhou = true;
    } catch (const std::exception& e) {
        falhou = true;
        erro = MensagemDaExcecao(e);
    }
    // the farm, the button and the cursor back however the run ended
    DefineEmpresaAtual(cdAtual, nmAtual);
    btConfirmar->setEnabled(true);
    progresso.reset();
    if (falhou)
        lbExportacao->setText(Traduz(QStringLiteral("Problemas na exportação. O arquivo de exportação não foi criado."),
                                     QStringLiteral("uvdConst_msg_cProblemaExportacao")));
    // An error shows its own text, a cancelled run changes just the label, and a success repeats
    // the label in a message.
    if (!erro.isEmpty()) MensagemErro(erro);
    else if (!falhou) MensagemAtencao(lbExportacao->text());
}
