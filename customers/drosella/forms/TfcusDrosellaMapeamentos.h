#pragma once
// "Mapeamentos Drosella ": the company system's code (CodigoIntegradora) of the farms, the
// warehouse, the movement types, materials, vaccines or animals, one kind at a time. A row is
// written when the user leaves it; Confirmar writes the row still being edited.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QSet>

class QTableWidget;
class TvdConnection;

class TfcusDrosellaMapeamentos : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfcusDrosellaMapeamentos(QWidget* parent = nullptr);

    QTableWidget* gridCadastros = nullptr;
    // Set before ConfiguraMapeamento: only the rows without a code.
    bool SomenteSemMapeamento = false;

    void ConfiguraMapeamento(int tipo);
    int Tipo() const { return m_tipo; }
    void btConfirmarClick() override;

protected:
    void FormCreate() override;

private:
    // Writes the row when its code was changed.
    void gravaLinha(int linha);
    int m_tipo = 0;
    QSet<int> m_alteradas;
    bool m_carregando = false;
};
