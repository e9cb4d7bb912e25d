#include "ui/reports/fvdFormExportRel.h"

#include "core/text/Mensagem.h"
#include "core/util/SistemaIni.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeView>
#include <QVBoxLayout>

TfvdFormExportRel::TfvdFormExportRel(int paginas, QWidget* dono) : QDialog(dono), m_paginas(paginas) {
    setObjectName(QStringLiteral("fvdFormExportRel"));
    setWindowTitle(QStringLiteral("Exportação de Relatório"));
    auto* layout = new QVBoxLayout(this);

    auto* gbTipo = new QGroupBox(QStringLiteral(" Selecione o tipo de arquivo para o qual deseja exportar o relatório "), this);
    auto* lt = new QHBoxLayout(gbTipo);
    rbExcel = new QRadioButton(QStringLiteral("Planilha &Excel ( .xlsx )"), gbTipo);
    rbWord = new QRadioButton(QStringLiteral("Arquivo &Word ( .rtf )"), gbTipo);
    rbPDF = new QRadioButton(QStringLiteral("Arquivo &PDF"), gbTipo);
    rbHTML = new QRadioButton(QStringLiteral("Página &HTML"), gbTipo);
    rbExcel->setObjectName("rbExcel");
    rbWord->setObjectName("rbWord");
    rbPDF->setObjectName("rbPDF");
    rbHTML->setObjectName("rbHTML");
    rbExcel->setChecked(true);
    for (auto* rb : {rbExcel, rbWord, rbPDF, rbHTML}) lt->addWidget(rb);
    layout->addWidget(gbTipo);

    auto* gbLocal = new QGroupBox(QStringLiteral(" Selecione o local onde você deseja salvar o arquivo "), this);
    auto* ll = new QVBoxLayout(gbLocal);
    m_modelo = new QFileSystemModel(this);
    m_modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // "rfMyComputer" is the whole machine; any other root is a folder.
    const QString raiz = LeIniSistema(QStringLiteral("TShellTreeView"), QStringLiteral("Root"), QStringLiteral("rfMyComputer"));
    const QString pastaRaiz = raiz == QLatin1String("rfMyComputer") || !QDir(raiz).exists() ? QStringLiteral("/") : raiz;
    m_modelo->setRootPath(pastaRaiz);
    trDiretorios = new QTreeView(gbLocal);
    trDiretorios->setObjectName("trDiretorios");
    trDiretorios->setModel(m_modelo);
    trDiretorios->setRootIndex(m_modelo->index(pastaRaiz));
    trDiretorios->setRootIsDecorated(false);
    for (int c = 1; c < m_modelo->columnCount(); ++c) trDiretorios->hideColumn(c);
    trDiretorios->header()->hide();
    ll->addWidget(trDiretorios);
    auto* linhaLocal = new QHBoxLayout;
    linhaLocal->addWidget(new QLabel(QStringLiteral("&Local"), gbLocal));
    edDiretorio = new QLineEdit(gbLocal);
    edDiretorio->setObjectName("edDiretorio");
    edDiretorio->setReadOnly(true);
    edDiretorio->setEnabled(false);
    linhaLocal->addWidget(edDiretorio);
    ll->addLayout(linhaLocal);
    layout->addWidget(gbLocal);

    auto* linhaNome = new QHBoxLayout;
    auto* lbNome = new QLabel(QStringLiteral("&Nome do arquivo a ser criado"), this);
    edNomeArquivo = new QLineEdit(this);
    edNomeArquivo->setObjectName("edNomeArquivo");
    edNomeArquivo->setToolTip(QStringLiteral("Este campo é obrigatório"));
    // These characters cannot be typed: the extension always comes from the chosen kind.
    edNomeArquivo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"./:<>?\\\\|]*")), edNomeArquivo));
    lbNome->setBuddy(edNomeArquivo);
    linhaNome->addWidget(lbNome);
    linhaNome->addWidget(edNomeArquivo);
    layout->addLayout(linhaNome);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Confirmar"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel&ar"));
    connect(botoes, &QDialogButtonBox::accepted, this, [this] { Confirma(); });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botoes);

    connect(trDiretorios->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { SelecionaPasta(m_modelo->filePath(i)); });
    SelecionaPasta(QDir::homePath());
    resize(560, 480);
}

TTipoExportacao TfvdFormExportRel::TipoExportacao() const {
    if (rbWord->isChecked()) return TTipoExportacao::Word;
    if (rbPDF->isChecked()) return TTipoExportacao::Pdf;
    if (rbHTML->isChecked()) return TTipoExportacao::Html;
    return TTipoExportacao::Excel;
}

void TfvdFormExportRel::SetTipoExportacao(TTipoExportacao t) {
    switch (t) {
    case TTipoExportacao::Excel: rbExcel->setChecked(true); break;
    case TTipoExportacao::Word: rbWord->setChecked(true); break;
    case TTipoExportacao::Pdf: rbPDF->setChecked(true); break;
    case TTipoExportacao::Html: rbHTML->setChecked(true); break;
    }
}

void TfvdFormExportRel::SelecionaPasta(const QString& caminho) {
    const QFileInfo fi(caminho);
    if (caminho.isEmpty() || !fi.isDir()) {
        m_pasta.clear();
        edDiretorio->clear();
        edNomeArquivo->clear();
        return;
    }
    m_pasta = fi.absoluteFilePath();
    if (!m_pasta.endsWith('/')) m_pasta += '/';
    edDiretorio->setText(m_pasta);
    const QSignalBlocker b(edNomeArquivo);
    edNomeArquivo->setText(m_arquivo.isEmpty() ? QString() : QFileInfo(m_arquivo).completeBaseName());
}

void TfvdFormExportRel::SetNomeArquivo(const QString& nome) { edNomeArquivo->setText(nome); }

bool TfvdFormExportRel::ValidaCamposObrigatorios() {
    if (!edNomeArquivo->text().trimmed().isEmpty()) return true;
    MensagemAtencao(QStringLiteral("O campo \"%p\" deve ser preenchido."), {QStringLiteral("Nome do Arquivo")});
    edNomeArquivo->setFocus();
    return false;
}

bool TfvdFormExportRel::Confirma() {
    if (!ValidaCamposObrigatorios()) return false;
    m_arquivo = edDiretorio->text() + edNomeArquivo->text().trimmed() + ExtensaoExportacao(TipoExportacao());
    // The question covers the files the export will really write (one per page for HTML).
    if (!ConfirmaSubstituicao(ArquivosExportacao(m_arquivo, TipoExportacao(), m_paginas))) {
        edNomeArquivo->setFocus();
        return false;
    }
    accept();
    return true;
}
