#pragma once
// "Mapeamentos BDPORC ": the benchmark code of each breed, piglet-loss cause or exit cause of
// the database (the kind chosen by the export window). A row is written when the user leaves it;
// only a code of the benchmark's list is kept, anything else stores NULL.
#include "customers/bdporc/ExportacaoBDPORC.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QSet>
#include <vector>

class QComboBox;
class QStyledItemDelegate;
class QTableWidget;
class TvdConnection;

class TfmrMapeamentosBDPORC : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfmrMapeamentosBDPORC(QWidget* parent = nullptr);

    QTableWidget* gridCadastros = nullptr;

    void ConfiguraMapeamento(int tipo);
    int Tipo() const { return m_tipo; }
    // The drop-down entries of the code column ("code - description").
    QStringList ListaCodigos() const { return m_entradas; }
    void gridCadastrosCellClick(int linha, int coluna);
    // The open editor of the code column; null when none.
    QComboBox* EditorCodigo() const;
    void btConfirmarClick() override;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PreencheListaCodigos();
    // Writes the row when its code was changed.
    void qyCadastrosBeforePost(int linha);
    TvdConnection* conexao() const;
    QStyledItemDelegate* m_delegado = nullptr;
    int m_tipo = mbRaca;
    std::vector<TCodigoBDPORC> m_lista;
    QStringList m_entradas;
    QSet<int> m_alteradas;
    bool m_carregando = false;
};
