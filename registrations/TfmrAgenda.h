#pragma once
// The agenda: the farm's appointments on the first tab, and the schedules of the two fixed
// reminders (backup copy, farm tasks) edited in place on the other two, saved when another
// tab is chosen or the screen closes. The fixed reminders are the rows -1 and -2.
#include "ui/forms/TfvdFormCadGridListBase2002.h"

class TControlesAgendamento;

class TfmrAgenda : public TfvdFormCadGridListBase2002 {
    Q_OBJECT
public:
    explicit TfmrAgenda(QWidget* parent = nullptr);

    TvdBitBtn* btCompromissos = nullptr;
    TvdBitBtn* btCopiaSeguranca = nullptr;
    TvdBitBtn* btTarefas = nullptr;
    QWidget* tabFixo = nullptr;
    TControlesAgendamento* AgendaFixa = nullptr;

    // The key of the fixed reminder shown (-1 or -2), 0 on the appointments tab.
    int CompromissoFixo() const { return m_fixo; }
    void AtualizaDados() override;
    // Saves the schedule of the fixed reminder shown (nothing when its row is missing).
    void GravaAgendamentoFixo();
    // Alterar and Excluir are not refused on an empty list here.
    void VerificaGridVazio(const QString&) override {}

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    int m_fixo = 0;
    bool m_fixoExiste = false;
};
