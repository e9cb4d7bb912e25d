/*
 * Collects month, year, breeder's name, format and folder, and passes them to ExportaOsmarin under
 * a progress window. The choices meet in two members: m_extensao, set by the radio group, and
 * m_pasta, set by SelecionaPasta from the tree. The path shown is built from both, so a change of
 * either passes through SelecionaPasta once a folder is chosen. FormShow sets the defaults at each
 * showing, and Exporta reads the controls only when the user confirms.
 */
#include "customers/osmarin/forms/TfmrExportadorOsmarin.h"

#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "customers/osmarin/ExportacaoOsmarin.h"
#include "ui/controls/ArvorePastas.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormPercentual2002.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QRegularExpressionValidator>
#include <QTreeView>

#include <memory>

TfmrExportadorOsmarin::TfmrExportadorOsmarin(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fmrExportadorOsmarin"));
    setWindowTitle(QStringLiteral("Exportador Osmarin"));
    resize(560, 500);
    QWidget* p = vdPanel1;
    int y = AlturaFaixa + 14;

    // The position carries the month: index 0 is January, so FormShow subtracts 1 from the month
    // and Exporta adds it back.
    cbFiltroMes = new QComboBox(p);
    cbFiltroMes->setObjectName(QStringLiteral("cbFiltroMes"));
    cbFiltroMes->addItems({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"), QStringLiteral("Abril"),
                           QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"), QStringLiteral("Agosto"),
                           QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")});
    cbFiltroMes->resize(130, 22);
    CriaRotulo(p, "stFiltroMes", QStringLiteral("&Mês"), cbFiltroMes, 16, y, 50, 70);
    edFiltroAno = CriaControle<TvdEdit>(p, "edFiltroAno", 60);
    edFiltroAno->setMaxLength(4);
    // digits only, at most four
    edFiltroAno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edFiltroAno));
    CriaRotulo(p, "stFiltroAno", QStringLiteral("&Ano"), edFiltroAno, 230, y, 40, 270);

    y += 32;
    edNomeCriador = CriaControle<TvdEdit>(p, "edNomeCriador", 400);
    CriaRotulo(p, "stNomeCriador", QStringLiteral("Nome do criador"), edNomeCriador, 16, y, 110, 130);

    y += 34;
    rgTipoArquivoExpo = new TvdRadioGroup(p);
    rgTipoArquivoExpo->setObjectName(QStringLiteral("rgTipoArquivoExpo"));
    rgTipoArquivoExpo->SetCaption(QStringLiteral(" 4) Selecione o formato dos arquivos"));
    rgTipoArquivoExpo->SetItems({QStringLiteral("TXT"), QStringLiteral("XLS")});
    rgTipoArquivoExpo->SetColumns(2);
    rgTipoArquivoExpo->SetItemIndex(0);
    rgTipoArquivoExpo->setGeometry(12, y, 536, 46);
    // Item 1 is XLS and anything else counts as TXT. Selecting the same folder again only rebuilds
    // the shown name, for example from GERAL050324.txt to GERAL050324.xls.
    rgTipoArquivoExpo->OnClick = [this] {
        m_extensao = rgTipoArquivoExpo->ItemIndex() == 1 ? QStringLiteral("xls") : QStringLiteral("txt");
        if (!m_pasta.isEmpty()) SelecionaPasta(m_pasta);
    };

    y += 54;
    auto* caixa = new QGroupBox(QStringLiteral(" 5) Selecione o local onde o arquivo será exportado"), p);
    caixa->setObjectName(QStringLiteral("gbCaminho"));
    caixa->setGeometry(12, y, 536, 250);
    tvCaminho = new QTreeView(caixa);
    tvCaminho->setObjectName(QStringLiteral("tvCaminho"));
    tvCaminho->setGeometry(10, 22, 516, 190);
    // Comes before the connect below, because a view has no selection model until it has been
    // given its model.
    m_pastas = MontaArvorePastas(tvCaminho);
    connect(tvCaminho->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) { SelecionaPasta(m_pastas->filePath(atual)); });
    edCaminho = CriaControle<TvdEdit>(caixa, "edCaminho", 516);
    edCaminho->move(10, 218);
    edCaminho->setText(QStringLiteral("c:\\"));
    // For display only: Exporta takes the folder from m_pasta, not from this text.
    edCaminho->setEnabled(false);
}

void TfmrExportadorOsmarin::FormShow() {
    TfvdFormConfirmarCancelarBase2002::FormShow();
    const TPeriodoOsmarin p = PeriodoPadraoOsmarin(Hoje());
    edFiltroAno->setText(p.ano);
    cbFiltroMes->setCurrentIndex(p.mes - 1);
    // Set together with the first radio item, so the extension and the format shown agree whether
    // or not SetItemIndex runs OnClick.
    m_extensao = QStringLiteral("txt");
    rgTipoArquivoExpo->SetItemIndex(0);
    edNomeCriador->setText(LeIniSistema(QStringLiteral("ExportadorOsmarin"), QStringLiteral("NomeCriador")));
}

void TfmrExportadorOsmarin::SelecionaPasta(const QString& pasta) {
    if (pasta.isEmpty()) return;
    const QString absoluta = QDir(pasta).absolutePath();
    // This test ends the recursion. Moving the tree's current folder fires currentChanged, which
    // calls this method again; by then the index already matches, and the inner call only stores
    // the path and shows the name.
    if (tvCaminho->currentIndex() != m_pastas->index(absoluta)) SelecionaPastaArvore(tvCaminho, absoluta);
    m_pasta = absoluta;
    edCaminho->setText(QDir::toNativeSeparators(NomeArquivoOsmarin(absoluta, QStringLiteral("GERAL"), m_extensao, Hoje())));
}

void TfmrExportadorOsmarin::btConfirmarClick() { Exporta(); }

void TfmrExportadorOsmarin::Exporta() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    if (m_pasta.isEmpty()) {
        // nothing chosen yet: "c:\" names no folder here
        MensagemErro(QStringLiteral("Selecione o local onde o arquivo será exportado."));
        return;
    }
    TParametrosOsmarin p;
    p.nomeCriador = edNomeCriador->text();
    // Index 2 (Março) becomes month 3. The year goes on unchecked, so an empty one or "0" comes
    // back as an EvdErro and is shown by the handler below.
    p.periodo = {edFiltroAno->text(), cbFiltroMes->currentIndex() + 1};
    // The format comes from the same member as the name on screen, so the file written has the
    // extension the user saw.
    p.tipo = m_extensao == QLatin1String("xls") ? TTipoArquivoOsmarin::Xls : TTipoArquivoOsmarin::Txt;
    p.pasta = m_pasta;
    p.hoje = Hoje();
    // Declared outside the try so that the handler can close the progress window before the error
    // message opens.
    std::unique_ptr<TfvdFormPercentual2002> progresso;
    try {
        progresso.reset(new TfvdFormPercentual2002(this));
        progresso->GaranteCriacao();
        progresso->stTitulo->setText(QStringLiteral("Preparando a exportação"));
        progresso->SetMaximo(kPassosOsmarin);
        progresso->SetPosicao(0);
        progresso->show();
        ExportaOsmarin(*c, p, [&progresso](int posicao) {
            progresso->SetPosicao(posicao);
            // The export runs inside this call and the event loop does not turn meanwhile, so each
            // step must be painted at once.
            progresso->repaint();
        });
    } catch (const EvdErro& e) {
        progresso.reset();
        MensagemErro(e.Mensagem());
        return;
    }
    progresso.reset();
    MensagemInformacao(QStringLiteral("Exportação Finalizada com sucesso!"));
}
