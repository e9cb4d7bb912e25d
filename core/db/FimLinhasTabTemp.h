#pragma once
// When a work table's rows go: at the end of the connection (kept across commits) or at the end
// of each transaction (for tables filled and read in one transaction: nothing left to delete).
enum class TFimLinhasTabTemp { Conexao, Transacao };
