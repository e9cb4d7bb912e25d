#pragma once
// "Exportador BDPORC": the farm's breeding-herd history for the benchmark, written to a folder
// or sent by e-mail, after the breeds and causes were given their benchmark codes. The file
// itself is customers/bdporc/ExportacaoBDPORC, without a window.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <functional>

class QFileSystemModel;
class QListWidget;
class QTreeView;
class TvdEdit;
class TvdLabel;
class TvdRadioGroup;
class TvdSearch;

class TfmrExportadorBDPORC : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfmrExportadorBDPORC(QWidget* parent = nullptr);

    TvdSearch* seGranja = nullptr;
    TvdRadioGroup* rgTipoExpo = nullptr;
    QTreeView* tvCaminho = nullptr;
    TvdEdit* edCaminho = nullptr;
    TvdLabel* stAvisoEmail = nullptr;
    QListWidget* ListViewMap = nullptr;

    // Whether the computer is on the internet (the system's answer unless set).
    static inline std::function<bool()> OnConectadoInternet;
    // The benchmark's mailbox: Sistema.ini [BDPORC] EmailDestino.
    static QString Destinatario();

    QString CodigoGranja() const { return m_codGranja; }
    int Modo() const;  // 0 folder, 1 e-mail

    void rgTipoExpoClick();
    // A folder chosen in the tree (shown with one trailing separator).
    void SelecionaPasta(const QString& pasta);
    void ListViewMapDblClick();
    void seGranjavdAfterLookup();
    void btConfirmarClick() override;
    void ValidaCamposObrigatorios() override;
    void Exporta();
    bool EnviaEmail(const QString& arquivo);
    // The mapping window of a kind, modal (tests replace the modal run).
    static inline std::function<void(QWidget* janela)> OnExecutaMapeamento;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    static QString IncluiBarraFinal(const QString& pasta);
    QFileSystemModel* m_pastas = nullptr;
    QString m_codGranja;
    QString m_codArquivo;
};
