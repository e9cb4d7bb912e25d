#pragma once
// "Importar / Exportar - Drosella / Protheus": the direction, the period and data to send or the
// file to read, and the list of code mappings. The exchange itself is
// customers/drosella/IntercambioDrosella, without a window.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QDate>
#include <functional>
#include <vector>

class QFileSystemModel;
class QListWidget;
class QTreeView;
class QTreeWidget;
class QWidget;
class TvdDate;
class TvdEdit;
class TvdRadioGroup;

class TfcusDrosellaImportarExportar : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfcusDrosellaImportarExportar(QWidget* parent = nullptr);

    TvdRadioGroup* rgOperacao = nullptr;
    QWidget* pgImportar = nullptr;
    QWidget* pgExportar = nullptr;
    QTreeView* trDiretorios = nullptr;
    QTreeWidget* lvArquivos = nullptr;
    TvdDate* daDtInicial = nullptr;
    TvdDate* daDtFinal = nullptr;
    TvdRadioGroup* rgDadosAExportar = nullptr;
    QTreeView* tvCaminho = nullptr;
    TvdEdit* edCaminho = nullptr;
    QListWidget* ListView1 = nullptr;

    void rgOperacaoClick();
    // The export folder chosen (the path field shows the file it will write).
    void tvCaminhoClick(const QString& pasta);
    // The import folder chosen: its ".txt" files listed.
    void trDiretoriosChange(const QString& pasta);
    void CarregaArquivos();
    void lvArquivosChange();
    // Sorts by the column: names A to Z, dates newest first.
    void lvArquivosColumnClick(int coluna);
    void ListView1DblClick();
    void AbreMapeamento(int tipo, bool somenteSemMapeamento);
    // Raises a silent abort after its message when a date is missing or the period is reversed.
    void ValidaDatas();
    // folder chosen for the export + name + DDMMYY + ".txt"
    QString RetornaNomeArquivo(const QString& nome) const;
    void btConfirmarClick() override;

    QString PastaImportacao() const { return m_pastaImportacao; }
    QString ArquivoEscolhido() const { return m_arquivo; }
    QString PastaExportacao() const { return m_pastaExportacao; }
    // The mapping window, modal (tests replace the modal run).
    static inline std::function<void(QWidget* janela)> OnExecutaMapeamento;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    struct TArquivoLista {
        QString nome;
        QDate data;
    };
    void preencheLista();
    QFileSystemModel* m_pastasImportar = nullptr;
    QFileSystemModel* m_pastasExportar = nullptr;
    QString m_pastaImportacao;
    QString m_pastaExportacao;
    QString m_arquivo;
    std::vector<TArquivoLista> m_arquivos;
    int m_colunaOrdem = 1;
};
