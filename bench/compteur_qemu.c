/* A TCG plugin for qemu-user that counts the guest instructions executed, and writes the count so far each
 * time the guest makes the system call named by the argument marque=N (getppid by default): a program
 * brackets what it measures with that call, and the differences between the counts are what ran between.
 *
 * Debian's qemu-user is built with plugin support but ships no plugin header, so the few functions and
 * types of version 1 of the plugin interface that this uses are declared here.
 *
 * Usage: qemu-aarch64 -plugin ./compteur_qemu.so,marque=172 PROGRAM...     (172: getppid on aarch64)
 */
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef uint64_t qemu_plugin_id_t;
struct qemu_plugin_tb;
typedef struct qemu_info_t qemu_info_t;
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb* tb);
typedef void (*qemu_plugin_vcpu_syscall_cb_t)(qemu_plugin_id_t id, unsigned int vcpu_index, int64_t num,
                                              uint64_t a1, uint64_t a2, uint64_t a3, uint64_t a4, uint64_t a5,
                                              uint64_t a6, uint64_t a7, uint64_t a8);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
void qemu_plugin_register_vcpu_syscall_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_syscall_cb_t cb);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
void qemu_plugin_register_vcpu_tb_exec_inline(struct qemu_plugin_tb* tb, enum qemu_plugin_op op, void* ptr,
                                              uint64_t imm);
void qemu_plugin_outs(const char* string);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

static uint64_t instructions;
static int64_t marque = 172;

static void traduit(qemu_plugin_id_t id, struct qemu_plugin_tb* tb)
{
    (void)id;
    qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &instructions,
                                             qemu_plugin_tb_n_insns(tb));
}

static void appel(qemu_plugin_id_t id, unsigned int vcpu, int64_t numero, uint64_t a1, uint64_t a2,
                  uint64_t a3, uint64_t a4, uint64_t a5, uint64_t a6, uint64_t a7, uint64_t a8)
{
    (void)id, (void)vcpu, (void)a1, (void)a2, (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8;
    if (numero == marque) {
        char ligne[64];
        snprintf(ligne, sizeof ligne, "instructions %" PRIu64 "\n", instructions);
        qemu_plugin_outs(ligne);
    }
}

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t* info,
                                                               int argc, char** argv)
{
    (void)info;
    for (int i = 0; i < argc; ++i) {
        if (strncmp(argv[i], "marque=", 7) == 0) {
            marque = strtoll(argv[i] + 7, NULL, 10);
        }
    }
    qemu_plugin_register_vcpu_tb_trans_cb(id, traduit);
    qemu_plugin_register_vcpu_syscall_cb(id, appel);
    return 0;
}
