/*
 * Lets the user choose kind, folder and name, and builds the export path from them without writing
 * the report itself. The folder field and the tree both feed SelecionaPasta, which keeps m_pasta,
 * the field and the tree in step. Confirma is the one place that composes m_arquivo, asks about
 * files already there and closes the dialog with OK. The folder is then stored in the system
 * settings, where PastaExportacao finds it for the next dialog.
 */
#include "ui/reports/fvdFormExportRel.h"

#include "core/text/Mensagem.h"
#include "core/util/Pastas.h"
#include "core/util/SistemaIni.h"
#include "ui/controls/ArvorePastas.h"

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
    // The four buttons share one parent, so checking one unchecks the others; Excel is the
    // starting choice.
    rbExcel->setChecked(true);
    for (auto* rb : {rbExcel, rbWord, rbPDF, rbHTML}) lt->addWidget(rb);
    layout->addWidget(gbTipo);

    auto* gbLocal = new QGroupBox(QStringLiteral(" Selecione o local onde você deseja salvar o arquivo "), this);
    auto* ll = new QVBoxLayout(gbLocal);
    trDiretorios = new QTreeView(gbLocal);
    trDiretorios->setObjectName("trDiretorios");
    m_modelo = MontaArvorePastas(trDiretorios);
    trDiretorios->setRootIsDecorated(false);
    ll->addWidget(trDiretorios);
    auto* linhaLocal = new QHBoxLayout;
    linhaLocal->addWidget(new QLabel(QStringLiteral("&Local"), gbLocal));
    edDiretorio = new QLineEdit(gbLocal);
    edDiretorio->setObjectName("edDiretorio");
    edDiretorio->setToolTip(QStringLiteral("Digite a pasta ou escolha-a acima"));
    // a folder typed here is taken as it is, as the one chosen in the tree
    connect(edDiretorio, &QLineEdit::editingFinished, this, [this] {
        // SelecionaPasta rewrites the name field, so the name is read first and put back
        // afterwards. Text that is not a folder is left alone here; Confirma is what complains
        // about it.
        const QString digitada = edDiretorio->text().trimmed(), nome = edNomeArquivo->text();
        if (!QFileInfo(digitada).isDir()) return;
        SelecionaPasta(digitada);
        edNomeArquivo->setText(nome);
    });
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
    // The button box does not close the dialog by itself. Going through Confirma keeps it open
    // when a check fails or the user declines to overwrite.
    connect(botoes, &QDialogButtonBox::accepted, this, [this] { Confirma(); });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botoes);

    // The tree gets its selection model along with its folder model, so this connection has to
    // follow MontaArvorePastas. The first SelecionaPasta comes after it and needs both line edits
    // to exist.
    connect(trDiretorios->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { SelecionaPasta(m_modelo->filePath(i)); });
    // where the last export went, else the data folder
    SelecionaPasta(PastaExportacao());
    resize(560, 480);
}

TTipoExportacao TfvdFormExportRel::TipoExportacao() const {
    if (rbWord->isChecked()) return TTipoExportacao::Word;
    if (rbPDF->isChecked()) return TTipoExportacao::Pdf;
    if (rbHTML->isChecked()) return TTipoExportacao::Html;
    // Excel is the fallback when none of the other three is checked.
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
    // An empty path is tested separately from a missing folder; both reset the dialog to no folder
    // and no name.
    if (caminho.isEmpty() || !fi.isDir()) {
        m_pasta.clear();
        edDiretorio->clear();
        edNomeArquivo->clear();
        return;
    }
    m_pasta = fi.absoluteFilePath();
    // The trailing slash lets Confirma join folder and name by plain concatenation. It is added
    // only when missing, since a root such as "C:/" already ends in one.
    if (!m_pasta.endsWith('/')) m_pasta += '/';
    edDiretorio->setText(m_pasta);
    // If this moves the tree's current item, currentChanged calls SelecionaPasta again with the
    // tree's own path for it.
    if (trDiretorios && m_modelo) SelecionaPastaArvore(trDiretorios, m_pasta);
    const QSignalBlocker b(edNomeArquivo);
    // The name comes from the last path Confirma composed, without folder and extension:
    // "D:/Rel/Custos.pdf" gives "Custos". Before any Confirma m_arquivo is empty and so is the
    // name, hence callers that want to keep a typed name restore it themselves.
    edNomeArquivo->setText(m_arquivo.isEmpty() ? QString() : QFileInfo(m_arquivo).completeBaseName());
}

void TfvdFormExportRel::SetNomeArquivo(const QString& nome) { edNomeArquivo->setText(nome); }

bool TfvdFormExportRel::ValidaCamposObrigatorios() {
    // A name of blanks alone counts as empty, because Confirma trims it before building the path.
    if (!edNomeArquivo->text().trimmed().isEmpty()) return true;
    MensagemAtencao(QStringLiteral("O campo \"%p\" deve ser preenchido."), {QStringLiteral("Nome do Arquivo")});
    edNomeArquivo->setFocus();
    return false;
}

bool TfvdFormExportRel::Confirma() {
    if (!ValidaCamposObrigatorios()) return false;
    // a folder typed and not yet left counts as typed
    if (const QString digitada = edDiretorio->text().trimmed(), nome = edNomeArquivo->text(); !digitada.isEmpty()) {
        if (!QFileInfo(digitada).isDir()) {
            MensagemAtencao(QStringLiteral("A pasta \"%p\" não existe."), {digitada});
            edDiretorio->setFocus();
            return false;
        }
        // Normalises the typed folder into m_pasta with its trailing slash; the name, overwritten
        // by the call, is put back next.
        SelecionaPasta(digitada);
        edNomeArquivo->setText(nome);
    }
    // With m_pasta "D:/Rel/" and the name " Custos ", the path is "D:/Rel/Custos" followed by the
    // extension of the checked kind. It is set before the question below, so it can hold a path
    // even if the dialog is then cancelled: callers must look at the result of exec first.
    m_arquivo = m_pasta + edNomeArquivo->text().trimmed() + ExtensaoExportacao(TipoExportacao());
    // The question covers the files the export will really write (one per page for HTML).
    if (!ConfirmaSubstituicao(ArquivosExportacao(m_arquivo, TipoExportacao(), m_paginas))) {
        edNomeArquivo->setFocus();
        return false;
    }
    // Stored only once the user has agreed to the files, and never empty, so the earlier starting
    // folder is not wiped.
    if (!m_pasta.isEmpty()) GravaIniSistema(QStringLiteral("Exportacao"), QStringLiteral("UltimaPasta"), m_pasta);
    accept();
    return true;
}

QString TfvdFormExportRel::PastaExportacao() {
    const QString ultima = LeIniSistema(QStringLiteral("Exportacao"), QStringLiteral("UltimaPasta")).trimmed();
    // The stored folder may have been removed or renamed since, so it is checked at each use.
    return !ultima.isEmpty() && QFileInfo(ultima).isDir() ? ultima : Pastas::Dados();
}
